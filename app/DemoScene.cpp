/*
 * Builds a fixed scene out of code alone, with one object or more for each drawing feature. The
 * camera is made first because the two pointer components take a reference to it and use it to
 * turn pointer pixels into world positions. After the build nothing here runs per frame: the
 * tweens, the particle effect and the pointer callbacks carry on the motion. PointerMarker listens
 * to the raw platform events, while DragToMove is called through the drag handler interfaces.
 */
#include "app/DemoScene.h"

#include "app/PlatformInput.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRaycaster.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"

namespace Loom {

namespace {

SpriteRenderer& AddShape(const char* name, Shape shape, Vector2 at, Color color) {
    SceneObject& object = SceneObject::Create(name);
    object.GetTransform().SetPosition({at, 0.0f});
    return object.AddComponent<SpriteRenderer>(shape, Vector2{Demo::SHAPE_SIZE, Demo::SHAPE_SIZE}, color);
}

// Shows a ring under the pointer while it is pressed.
class PointerMarker : public Component {
public:
    explicit PointerMarker(Camera& camera) : camera(&camera) {}

protected:
    void Awake() override {
        // The handler captures this, so the connection is handed to KeepConnection instead of
        // being dropped or left loose.
        KeepConnection(PlatformInput::Events().Add([this](const PlatformEvent& e) { OnEvent(e); }));
    }

private:
    // Down and move place the ring and show it; up places it once more and hides it. Other kinds
    // of event, a missing renderer or a camera that is gone leave everything as it was.
    void OnEvent(const PlatformEvent& e) {
        using Kind = PlatformEvent::Kind;
        auto* ring = GetComponent<SpriteRenderer>();
        Camera* cam = camera.Get();
        if (!ring || !cam || (e.kind != Kind::PointerDown && e.kind != Kind::PointerMove && e.kind != Kind::PointerUp))
            return;
        GetTransform().SetPosition({cam->ScreenToWorld(e.position), 1.0f});
        ring->SetEnabled(e.kind != Kind::PointerUp);
    }

    Weak<Camera> camera;
};

// Follows the pointer that drags it.
class DragToMove : public Component, public IBeginDragHandler, public IDragHandler {
public:
    explicit DragToMove(Camera& camera) : camera(&camera) {}
    void OnBeginDrag(const PointerEventData& data) override { MoveTo(data.position); }
    void OnDrag(const PointerEventData& data) override { MoveTo(data.position); }

private:
    // The disc's centre goes straight to the pointer, so grabbing it near the edge makes it jump
    // by up to its radius. Only x and y change: z is read back and kept, which preserves the depth
    // of 0.5 set at creation.
    void MoveTo(Vector2 pixels) {
        if (Camera* cam = camera.Get())
            GetTransform().SetPosition({cam->ScreenToWorld(pixels), GetTransform().GetPosition().z});
    }
    Weak<Camera> camera;
};

} // namespace

// The scene argument is unused; the objects go wherever SceneObject::Create puts them when no
// scene or parent is given.
void BuildDemoScene(Scene&) {
    SceneObject& cameraObject = SceneObject::Create("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = Demo::ORTHOGRAPHIC_SIZE;
    camera.backgroundColor = Demo::BACKGROUND;
    cameraObject.AddComponent<CameraRaycaster>();

    AddShape("Disc", Shape::Disc, Demo::DISC, Demo::RED);
    AddShape("RoundedSquare", Shape::RoundedSquare, Demo::ROUNDED_SQUARE, Demo::GREEN);
    AddShape("Star", Shape::Star, Demo::STAR, Demo::YELLOW);
    AddShape("Ring", Shape::Ring, Demo::RING, Demo::CYAN);
    AddShape("Square", Shape::Square, Demo::SQUARE, Demo::MAGENTA);
    AddShape("Arrow", Shape::Arrow, Demo::ARROW, Demo::ORANGE);

    SceneObject& strip = SceneObject::Create("Strip");
    strip.GetTransform().SetPosition({Demo::STRIP_START, 0.0f});
    strip.AddComponent<StripRenderer>(Demo::STRIP_LENGTH, Demo::STRIP_WIDTH, StripEnd::Round, Demo::STRIP_COLOR);

    // A hint-style arrow that grows and wipes away, over and over.
    SceneObject& hint = SceneObject::Create("HintArrow");
    // Starts at the same x as the strip above and has the same length, 4, so both span x from -2
    // to 2.
    hint.GetTransform().SetPosition({-2.0f, -2.1f, 0.0f});
    auto& arrow = hint.AddComponent<StripRenderer>(4.0f, 0.16f, StripEnd::Arrow, Color::White().WithAlpha(0.8f));
    // Runs the wipe from its current value to 1 in one second, then jumps back and repeats without
    // end. The lambdas hold a reference to the component, so the tween must not run on after the
    // hint object is gone; SetTarget gives it both.
    Tween::To([&arrow] { return arrow.GetWipe(); }, [&arrow](float w) { arrow.SetWipe(w); }, 1.0f, 1.0f)
        .SetLoops(-1, LoopType::Restart)
        .SetEase(Ease::Linear)
        .SetTarget(&arrow, &hint);

    SceneObject& title = SceneObject::Create("Title");
    title.GetTransform().SetPosition({Demo::TITLE, 0.0f});
    title.AddComponent<TextRenderer>("Loom", 0.9f, Color::White());
    SceneObject& caption = SceneObject::Create("Caption");
    caption.GetTransform().SetPosition({0.0f, -4.5f, 0.0f});
    caption.AddComponent<TextRenderer>("engine demo", 0.35f, Color{0.7f, 0.75f, 0.9f, 1.0f});

    SceneObject& mover = SceneObject::Create("Tweened");
    // Set before the tween is made: the tween is passed only its end value and takes its start
    // from the getter, so this position is the left end of the path.
    mover.GetTransform().SetPosition({Demo::TWEEN_FROM_X, Demo::TWEEN_Y, 0.0f});
    mover.AddComponent<SpriteRenderer>(Shape::Disc, Vector2{0.5f, 0.5f}, Demo::TWEEN_COLOR);
    Transform& moverTransform = mover.GetTransform();
    Tween::To([&moverTransform] { return moverTransform.GetPosition(); },
              [&moverTransform](Vector3 p) { moverTransform.SetPosition(p); },
              Vector3{Demo::TWEEN_TO_X, Demo::TWEEN_Y, 0.0f}, Demo::TWEEN_SECONDS)
        .SetLoops(-1, LoopType::Yoyo)
        .SetEase(Ease::InOutSine)
        .SetTarget(&mover.GetTransform(), &mover);

    // At 30 particles a second living at most 1.4 seconds, about 42 are alive at once, so the
    // limit of 80 leaves room. Raising the rate or the lifetime beyond that product would make the
    // limit cut in.
    ParticleEmitterSettings sparks;
    sparks.rate = 30.0f;
    sparks.maxParticles = 80;
    sparks.lifetimeMin = 0.8f;
    sparks.lifetimeMax = 1.4f;
    sparks.speedMin = 0.6f;
    sparks.speedMax = 1.4f;
    sparks.directionDegrees = 90.0f;
    sparks.spreadDegrees = 70.0f;
    sparks.gravity = {0.0f, -0.5f};
    sparks.startSize = 0.18f;
    sparks.endSize = 0.02f;
    sparks.startColor = Demo::YELLOW;
    sparks.endColor = Demo::ORANGE.WithAlpha(0.0f);
    // A constant seed keeps the random choices the same from run to run.
    sparks.seed = 7;
    SceneObject& fountain = SceneObject::Create("Sparks");
    fountain.GetTransform().SetPosition({0.0f, -3.6f, 0.0f});
    fountain.AddComponent<ParticleEffect>(sparks);

    SceneObject& draggable = SceneObject::Create("Draggable");
    draggable.GetTransform().SetPosition({Demo::DRAGGABLE, 0.5f});
    draggable.AddComponent<SpriteRenderer>(Shape::Disc, Vector2{Demo::DRAGGABLE_SIZE, Demo::DRAGGABLE_SIZE},
                                           Demo::DRAGGABLE_COLOR);
    // Half the drawn size, 0.3, so the hit area matches the visible disc; change both through
    // DRAGGABLE_SIZE.
    draggable.AddComponent<CircleCollider2D>().radius = Demo::DRAGGABLE_SIZE * 0.5f;
    draggable.AddComponent<DragToMove>(camera);

    SceneObject& marker = SceneObject::Create("PointerMarker");
    marker.AddComponent<SpriteRenderer>(Shape::Ring, Vector2{0.6f, 0.6f}, Demo::POINTER_COLOR).sortingOrder = 100;
    // Hidden until the first press or move. The renderer is disabled, not left out, because
    // PointerMarker looks it up on each event and switches it on.
    marker.GetComponent<SpriteRenderer>()->SetEnabled(false);
    marker.AddComponent<PointerMarker>(camera);
}

} // namespace Loom

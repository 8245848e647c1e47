/*
 * Defines the prefabs of the board in code: cells, tips, connections, hints, the board itself and
 * the ambient particles. Each function returns a name and a builder, and nothing is created until
 * the builder is run on a new root object. Most cells start from CellFrame, which creates the
 * shared parts and stores their addresses in the view, and then add or reshape parts of their own.
 * The views reach their drawings through those pointers, so a part that is added has to be stored
 * in the matching field. Sorting orders decide what covers what across the separate objects of a
 * board.
 */
#include "gameplay/scene/GameplayTemplates.h"

#include "engine/physics2d/Collider2D.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripRenderer.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/input/Collider2DCallbacksHandler.h"
#include "gameplay/input/TipSwipeController.h"
#include "gameplay/views/BoardInspector.h"
#include "gameplay/views/ConnectionView.h"
#include "gameplay/views/HintView.h"
#include "gameplay/views/LevelView.h"
#include "gameplay/views/TileViewKinds.h"
#include "gameplay/views/TipView.h"

using Loom::Color;
using Loom::SceneObject;
using Loom::Shape;
using Loom::SpriteRenderer;
using Loom::Vector2;

namespace {

// Drawing order of the board, back to front.
enum Order { kBase = 0, kFill = 2, kEffect = 3, kStrip = 4, kTip = 10, kHint = 20 };

// Source, destination and star cells sit in a darker well than the plain cells, so their discs
// and the star's outline stand out in every scheme.
constexpr Color kSpecialBase{0.0f, 0.0f, 0.0f, 0.4f};
// A soft light edge around the star's outline.
constexpr Color kStarRim{1.0f, 1.0f, 1.0f, 0.22f};

// Creates a child object with a single sprite. The reference stays good as long as that object
// keeps the component, which lets callers store its address in a view.
SpriteRenderer& Sprite(SceneObject& parent, const char* name, Shape shape, Vector2 size, Color color, int order) {
    auto& drawing = SceneObject::Create(name, &parent).AddComponent<SpriteRenderer>(shape, size, color);
    drawing.sortingOrder = order;
    return drawing;
}

// The parts every cell shares: a hit area over the cell, the centre root, the graphics group,
// the base, the fill and the effect ring.
template <typename View>
View& CellFrame(SceneObject& root, Shape baseShape, float baseSize, Shape fillShape, float fillSize) {
    auto& view = root.AddComponent<View>();
    auto& collider = root.AddComponent<Loom::BoxCollider2D>();
    // The root's origin is a corner of the cell, not its middle. The hit area and the "Root" child
    // are therefore both shifted by half a cell.
    collider.offset = {0.5f, 0.5f};
    view.callbacksHandler = &root.AddComponent<Loomkit::Utils::Physics::Collider2DCallbacksHandler>();
    // A drag that begins on the cell draws on the path of the tip standing there (after a cut, say).
    view.swipeController = &root.AddComponent<TipSwipeController>();
    SceneObject& centre = SceneObject::Create("Root", &root);
    centre.GetTransform().SetLocalPosition({0.5f, 0.5f, 0.0f});
    view.rootTransform = &centre.GetTransform();
    // The drawings hang two levels below the cell, under "Root" and then "Graphics", so a view can
    // transform the whole cell and the graphics group separately.
    SceneObject& graphics = SceneObject::Create("Graphics", &centre);
    view.allGraphicsTransform = &graphics.GetTransform();
    // The base starts opaque white, while the fill and the ring start clear and stay unseen until
    // they are given a colour.
    view.spriteRenderer1 = &Sprite(graphics, "Base", baseShape, {baseSize, baseSize}, Color::White(), kBase);
    auto& fill = Sprite(graphics, "Fill", fillShape, {fillSize, fillSize}, Color::Clear(), kFill);
    view.spriteRenderer2 = &fill;
    view.spriteTransform2 = &fill.GameObject().GetTransform();
    auto& ring = Sprite(graphics, "Effect", Shape::Ring, {1.0f, 1.0f}, Color::Clear(), kEffect);
    view.effectRenderer = &ring;
    view.effectTransform = &ring.GameObject().GetTransform();
    return view;
}

} // namespace

Loom::Template GameplayTemplates::StandardTile() {
    return {"StandardTile", [](SceneObject& root) {
                // A base of 0.92 in a cell of one unit leaves 0.04 free on each side, so
                // neighbouring cells are 0.08 apart. The 0.8 fill then leaves a rim of 0.06 of the
                // base showing.
                CellFrame<TileView>(root, Shape::RoundedSquare, 0.92f, Shape::RoundedSquare, 0.8f);
            }};
}

Loom::Template GameplayTemplates::SpecialTile() {
    return {"SpecialTile", [](SceneObject& root) {
                auto& view = CellFrame<SpecialTileView>(root, Shape::RoundedSquare, 0.92f, Shape::Disc, 0.62f);
                view.spriteRenderer1->SetColor(kSpecialBase);
                // The 0.7 ring encloses the 0.62 disc. Its order is kFill + 1, which is 3 and thus
                // the same as kEffect, so it lies above the fill but shares its level with the
                // effect ring. As a child of the graphics group it follows the group's transform.
                view.targetRenderer = &Sprite(view.allGraphicsTransform->GameObject(), "Target", Shape::Ring,
                                              {0.7f, 0.7f}, Color::Clear(), kFill + 1);
            }};
}

Loom::Template GameplayTemplates::TeleportTile() {
    return {"TeleportTile", [](SceneObject& root) {
                auto& view = CellFrame<TeleportTileView>(root, Shape::RoundedSquare, 0.92f, Shape::RoundedSquare, 0.8f);
                SceneObject& graphics = view.allGraphicsTransform->GameObject();
                // A portal disc under the rings, which are drawn in the foreground colour; the fill
                // covers it.
                view.portalRenderer = &Sprite(graphics, "Well", Shape::Disc, {0.86f, 0.86f}, Color::Clear(), kBase + 1);
                // Both extra rings start out identical in size, order and clear colour, and join
                // the larger ring from CellFrame. It is up to the view to set them apart through
                // the separate renderer and transform pointers.
                auto& ring2 = Sprite(graphics, "Portal2", Shape::Ring, {0.86f, 0.86f}, Color::Clear(), kEffect);
                auto& ring3 = Sprite(graphics, "Portal3", Shape::Ring, {0.86f, 0.86f}, Color::Clear(), kEffect);
                view.effectRenderer2 = &ring2;
                view.effectTransform2 = &ring2.GameObject().GetTransform();
                view.effectRenderer3 = &ring3;
                view.effectTransform3 = &ring3.GameObject().GetTransform();
            }};
}

Loom::Template GameplayTemplates::StarTile() {
    return {"StarTile", [](SceneObject& root) {
                auto& view = CellFrame<StarTileView>(root, Shape::RoundedSquare, 0.92f, Shape::Star, 0.72f);
                SceneObject& graphics = view.allGraphicsTransform->GameObject();
                // The cell's base here is a backdrop; spriteRenderer1 is the star fill.
                view.spriteRenderer1->SetColor(StarTileView::WELL);
                view.spriteRenderer3 =
                    &Sprite(graphics, "Tint", Shape::RoundedSquare, {0.92f, 0.92f}, Color::Clear(), kBase + 1);
                // The rim star is 0.8 wide against 0.72 for the star above it, so its edge shows
                // around the outline. It has order 1, the same as the tint and below the fill at
                // 2. No pointer to it is kept, so its colour stays as given here.
                Sprite(graphics, "StarRim", Shape::Star, {0.8f, 0.8f}, kStarRim, kFill - 1);
                auto& star = Sprite(graphics, "StarFill", Shape::Star, {0.72f, 0.72f}, Color::Clear(), kFill + 1);
                // From here on the view's spriteRenderer1 is the star at order 3, while
                // spriteRenderer2 is still the star of the same size that CellFrame made at order
                // 2.
                view.spriteRenderer1 = &star;
                view.spriteTransform1 = &star.GameObject().GetTransform();
            }};
}

Loom::Template GameplayTemplates::MultilayerTile() {
    return {"MultilayerTile", [](SceneObject& root) {
                auto& view = CellFrame<MultilayerTileView>(root, Shape::RoundedSquare, 0.92f, Shape::Square, 0.8f);
                // The first layer runs across the whole cell, the second up and down over it, with
                // a gap of the backdrop's shade on either side: a bridge, as wide as a path's strip.
                view.spriteRenderer1->SetShape(Shape::Square);
                // Narrow and tall, this is the upper layer, although it sits in spriteRenderer1;
                // the lower layer is spriteRenderer2. These calls replace the shape and size that
                // were passed to CellFrame.
                view.spriteRenderer1->SetSize({0.3f, 0.92f});
                // Above the strips too, so the path through the first layer passes under the bridge.
                view.spriteRenderer1->sortingOrder = kStrip + 2;
                view.spriteRenderer2->SetShape(Shape::Square);
                view.spriteRenderer2->SetSize({0.92f, 0.3f});
                SceneObject& graphics = view.allGraphicsTransform->GameObject();
                // Order -1 puts the backdrop beneath both layers, including the lower one at 2, so
                // it shows wherever neither covers the cell.
                view.backdropRenderer =
                    &Sprite(graphics, "Backdrop", Shape::RoundedSquare, {0.92f, 0.92f}, Color::Black(), kBase - 1);
                // The gap is 0.5 wide and the bridge 0.3, which leaves 0.1 of shade on either
                // side. Its order of 5 lies between the strips at 4 and the bridge at 6, so a
                // strip crossing below is hidden before it reaches the bridge's edge.
                view.gapRenderer = &Sprite(graphics, "Gap", Shape::Square, {0.5f, 0.92f}, Color::Black(), kStrip + 1);
            }};
}

Loom::Template GameplayTemplates::ForcedColorTile() {
    return {"ForcedColorTile", [](SceneObject& root) {
                // The base is a ring instead of a filled square. Since the fill starts clear, the
                // white ring is all that shows at first, and a coloured fill is drawn over it.
                CellFrame<ForcedColorTileView>(root, Shape::Ring, 0.9f, Shape::RoundedSquare, 0.8f);
            }};
}

Loom::Template GameplayTemplates::WarpTile() {
    return {"WarpTile", [](SceneObject& root) {
                auto& view = CellFrame<WarpTileView>(root, Shape::RoundedSquare, 0.92f, Shape::RoundedSquare, 0.8f);
                SceneObject& graphics = view.allGraphicsTransform->GameObject();
                // The black arrow is 0.1 larger than the white one and one order below it, which
                // gives the marker a dark edge on any fill. The marker's order is 5, so it stays
                // visible above a strip at 4.
                view.markerShadowRenderer =
                    &Sprite(graphics, "MarkerShadow", Shape::Arrow, {0.44f, 0.44f}, Color::Black(), kEffect + 1);
                view.markerRenderer =
                    &Sprite(graphics, "Marker", Shape::Arrow, {0.34f, 0.34f}, Color::White(), kEffect + 2);
            }};
}

Loom::Template GameplayTemplates::EmptyTile() {
    return {
        "EmptyTile", [](SceneObject& root) {
            // Built without CellFrame: the cell gets no collider, callbacks handler or swipe
            // controller, so it offers no hit area of its own.
            auto& view = root.AddComponent<EmptyTileView>();
            SceneObject& centre = SceneObject::Create("Root", &root);
            centre.GetTransform().SetLocalPosition({0.5f, 0.5f, 0.0f});
            view.rootTransform = &centre.GetTransform();
            view.spriteRenderer = &Sprite(centre, "Well", Shape::RoundedSquare, {0.84f, 0.84f}, Color::Clear(), kBase);
            // Two thin bars turned by 45 and -45 degrees form the cross. At a length of 0.5 each
            // spans about 0.35 of the cell across and up, well inside the 0.84 well.
            view.markRenderer = &Sprite(centre, "Cross1", Shape::Square, {0.5f, 0.06f}, Color::Clear(), kBase + 1);
            view.markRenderer->GameObject().GetTransform().SetLocalRotation(45.0f);
            view.markRenderer2 = &Sprite(centre, "Cross2", Shape::Square, {0.5f, 0.06f}, Color::Clear(), kBase + 1);
            view.markRenderer2->GameObject().GetTransform().SetLocalRotation(-45.0f);
        }};
}

Loom::Template GameplayTemplates::Tip() {
    return {"Tip", [](SceneObject& root) {
                auto& view = root.AddComponent<TipView>();
                view.swipeController = &root.AddComponent<TipSwipeController>();
                SceneObject& centre = SceneObject::Create("Root", &root);
                // Nearer the camera than the cells, so that a press on a tip's cell goes to the tip.
                centre.GetTransform().SetLocalPosition({0.5f, 0.5f, 0.5f});
                view.rootTransform = &centre.GetTransform();
                // The collider is on the centre object, not on the root, so that it takes on the
                // depth offset set above. Its radius of 0.45 makes a press area 0.9 wide around a
                // disc of 0.58, which makes a tip easier to hit than its drawing suggests.
                centre.AddComponent<Loom::CircleCollider2D>().radius = 0.45f;
                auto& disc = Sprite(centre, "Disc", Shape::Disc, {0.58f, 0.58f}, Color::White(), kTip);
                view.spriteRenderer = &disc;
                view.spriteTransform = &disc.GameObject().GetTransform();
            }};
}

Loom::Template GameplayTemplates::Connection() {
    return {"Connection", [](SceneObject& root) {
                // The width of 0.3 matches the layers of the multilayer tile, so a path fills the
                // bridge exactly. Change both together.
                auto& strip = root.AddComponent<Loom::StripRenderer>(1.0f, 0.3f, Loom::StripEnd::Round);
                strip.sortingOrder = kStrip;
                // Starts disabled, so a new connection draws nothing until its strip is switched
                // on.
                strip.SetEnabled(false);
                root.AddComponent<ConnectionView>().spriteRenderer = &strip;
            }};
}

Loom::Template GameplayTemplates::Hint() {
    return {"Hint", [](SceneObject& root) {
                auto& view = root.AddComponent<HintView>();
                auto& arrow = SceneObject::Create("Arrow", &root)
                                  .AddComponent<Loom::StripRenderer>(0.0f, 0.2f, Loom::StripEnd::Arrow, Color::White());
                arrow.sortingOrder = kHint;
                // Arrow and outline both start disabled and can be switched on separately through
                // the view's two pointers. They share kHint, the highest order in use here, so a
                // hint is drawn over tips and bridges.
                arrow.SetEnabled(false);
                view.forwardArrowRenderer = &arrow;
                auto& outline = Sprite(root, "Outline", Shape::Ring, {1.0f, 1.0f}, Color::White(), kHint);
                outline.SetEnabled(false);
                view.outlineRenderer = &outline;
                view.outlineTransform = &outline.GameObject().GetTransform();
            }};
}

Loom::Template GameplayTemplates::Board() {
    return {"Board", [](SceneObject& root) {
                root.AddComponent<LevelView>();
                root.AddComponent<BoardInspector>();
            }};
}

Loom::Template GameplayTemplates::Ambient(const std::string& name) {
    // These are the shared defaults, and the branches below override some of them. A name that
    // matches no branch is not an error and gives plain white particles that shrink and fade to
    // nothing.
    Loom::ParticleEmitterSettings settings;
    settings.rate = 3.0f;
    settings.lifetimeMin = 4.0f;
    settings.lifetimeMax = 7.0f;
    settings.speedMin = 0.1f;
    settings.speedMax = 0.3f;
    // Half extents of 4 and 7 give an area of 8 by 14 units, taller than the 11.2 units that the
    // default camera size shows.
    settings.emitHalfExtents = {4.0f, 7.0f};
    settings.startSize = 0.12f;
    settings.endSize = 0.0f;
    settings.startColor = Color(1.0f, 1.0f, 1.0f, 0.18f);
    settings.endColor = Color(1.0f, 1.0f, 1.0f, 0.0f);
    if (name == "sparkle") {
        settings.shape = Shape::Star;
        settings.startSize = 0.18f;
        settings.startColor = Color(1.0f, 0.85f, 0.4f, 0.3f);
    } else if (name == "bubbles") {
        settings.shape = Shape::Ring;
        settings.directionDegrees = 90.0f;
        settings.spreadDegrees = 30.0f;
        settings.startSize = 0.1f;
        // Bubbles grow from 0.1 to 0.25, unlike the default, which shrinks to zero. They still
        // fade out, because the end colour keeps its alpha of 0.
        settings.endSize = 0.25f;
    } else if (name == "embers") {
        // Embers keep the default shape and sizes but move faster. Their end colour also has an
        // alpha of 0, so a particle does not vanish abruptly at the end of its life.
        settings.directionDegrees = 90.0f;
        settings.spreadDegrees = 60.0f;
        settings.speedMin = 0.3f;
        settings.speedMax = 0.6f;
        settings.startColor = Color(1.0f, 0.5f, 0.2f, 0.35f);
        settings.endColor = Color(1.0f, 0.2f, 0.0f, 0.0f);
    }
    return {name,
            [settings](SceneObject& root) { root.AddComponent<Loom::ParticleEffect>(settings).sortingOrder = -50; }};
}

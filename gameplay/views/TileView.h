#pragma once

#include "core/Point2D.h"
#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "gameplay/GameplayFeedback.h"

#include <cstdint>
#include <vector>

class ConnectionView;
class TipSwipeController;
namespace Loomkit::Utils::Physics {
class Collider2DCallbacksHandler;
}

// The view of one board cell: a base drawing, a fill drawing in the path colour, an effect ring
// flashed on filling, and the strips that start at the cell. The kinds of special cells derive
// from it. Drawings are children of `allGraphicsTransform`, which sits at the cell centre
// (`rootTransform`), half a unit right of and above the view's own position (the cell corner).
class TileView : public Loom::Component {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    std::int32_t id = -1;
    Loomkit::Utils::Physics::Collider2DCallbacksHandler* callbacksHandler = nullptr;
    // The strips in use that start at this cell.
    std::vector<ConnectionView*> connectionViews;
    Loom::Transform* rootTransform = nullptr;
    Loom::SpriteRenderer* spriteRenderer1 = nullptr;
    Loom::SpriteRenderer* spriteRenderer2 = nullptr;
    Loom::Transform* spriteTransform2 = nullptr;
    Loom::SpriteRenderer* effectRenderer = nullptr;
    Loom::Transform* effectTransform = nullptr;
    Loom::Transform* allGraphicsTransform = nullptr;
    // Invoked with the tile id when a dragged tip comes over the cell, and when the cell is pressed.
    Loom::CallbackList<std::int32_t> RaycastHit;
    Loom::CallbackList<std::int32_t> Clicked;
    // Drags that begin on the cell (a press that cut its path there, say), with the tile id in front;
    // relayed from the cell's swipe controller.
    TipSwipeController* swipeController = nullptr;
    Loom::CallbackList<std::int32_t> SwipeStart;
    Loom::CallbackList<std::int32_t, Loom::Vector2> Swipe;
    Loom::CallbackList<std::int32_t, Loom::Vector2> SwipeEnded;
    Loom::Color foregroundColor = Loom::Color::White();
    Loom::Color previousColor1;
    Loom::Color previousColor2;

    ~TileView() override;

    void Initialize(std::int32_t id, Loom::Color foregroundColor);

    // Animating operations return the seconds the sequencer waits before the next step.
    virtual float AnimateWin(Point2D direction);
    virtual float Fill(Loom::Color color, bool animation);
    virtual float UnFill();
    // Stops the view's tweens, jumping them to their end with `complete`.
    virtual void KillAnimations(bool complete);

    // The first enabled strip of this cell in the direction that is not fading out, or null.
    ConnectionView* GetConnection(Point2D direction) const;
    void AddConnection(ConnectionView* connectionView);
    void RemoveConnection(ConnectionView* connectionView);
    void OnRaycastHit() { RaycastHit.Dispatch(id); }

    // The world position of the cell centre.
    Loom::Vector3 CentrePosition() const;

    // A short pulse that points the player at this cell (the source of a pressed destination).
    void Pulse();
    bool IsPulsing() const { return attention.IsActive(); }
    // A short shake towards `direction` and a flash: a step into this cell was refused.
    void Shake(Point2D direction);
    bool IsShaking() const { return shake.IsActive(); }

protected:
    void Awake() override;
    void OnDestroy() override;

    void PlaySound(GameplaySound sound) const;
    void HapticTick() const;
    // The Standard fill: fill grows, ring expands from `ringFrom` to `ringTo` and fades, the
    // base (unless `tintBase` is false) takes the path colour at a quarter alpha.
    void StandardFill(Loom::Color color, float d, float ringFrom, float ringTo, bool tintBase);
    // The effect ring: foreground, fading out while it grows from `from` to `to`.
    void RingBurst(float from, float to, float duration);
    // The fill shrinks away over the unfill time.
    void ShrinkFill();
    // The flash of the win animation: the whole cell pulses to `scale` and the given drawings flash
    // to the foreground and back.
    void WinPulse(float scale, Loom::Ease ease);
    void FlashDrawing(Loom::SpriteRenderer* drawing, Loom::Color& saved, Loom::Ease ease);
    void FlashConnection(Point2D direction) const;

private:
    Loom::Tween attention;
    Loom::Tween shake;
};

#pragma once

#include "engine/base/CallbackList.h"
#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

#include <cstdint>

class TileView;
class TipSwipeController;

// The head of a path: a pulsing disc that follows the finger while dragged. While it moves it
// probes, once per frame, for the cell under its centre and reports it to that cell.
class TipView : public Loom::Component {
public:
    Loom::SpriteRenderer* spriteRenderer = nullptr;
    TipSwipeController* swipeController = nullptr;
    // Relayed from the swipe controller with the tip's id in front.
    Loom::CallbackList<std::int32_t> SwipeStart;
    Loom::CallbackList<std::int32_t, Loom::Vector2> Swipe;
    Loom::CallbackList<std::int32_t, Loom::Vector2> SwipeEnded;
    std::int32_t id = -1;
    Loom::Transform* spriteTransform = nullptr;
    bool isMoving = false;
    // The tip's centre, probed for cells.
    Loom::Transform* rootTransform = nullptr;

    ~TipView() override;

    TileView* currentTileView() const { return currentTile.Get(); }
    void TileViewChanged(TileView* view);

    void Initialize(std::int32_t id, Loom::Color color);
    // Tweens the tip to a world position; returns `reportedDuration`.
    float Move(Loom::Vector3 target, float duration, float reportedDuration);
    // Shrinks away, jumps to the target and grows again there, then ends the movement.
    float Teleport(Loom::Vector3 target, float duration, float reportedDuration);
    // Whether a jump started by Teleport is still running.
    bool IsTeleporting() const;
    void MovementStarted();
    void MovementEnded();
    void EndCTAAnimation();
    float AnimateWin();

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartIdlePulse();
    void Landed();
    void PlayWin();

    Loom::Tween pulse;
    Loom::Tween winScale;
    Loom::Sequence jump;
    bool winPending = false;

    Loom::Weak<TileView> currentTile;
};

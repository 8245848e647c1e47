#pragma once

#include "core/Point2D.h"
#include "engine/base/Vector.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <functional>
#include <optional>

class TileView;
class HintsModel;

// Solves the board the way a player would: it reads the solver's next hint and feeds pointer
// events into the input queue (press on the tip's cell, drag cell by cell along the hint, press
// a cell for a cut hint, a new drag after a teleport), so the whole input path is exercised.
class Autoplayer : public Loom::Component {
public:
    // Game time, so that a longer time step plays the same gestures in fewer frames.
    // Finger speed, in cells a second.
    float cellsPerSecond = 20.4f;
    // Seconds to wait after a press or release before the next gesture.
    float settleSeconds = 0.05f;
    // Seconds a gesture may take before it is given up and retried.
    float gestureTimeout = 1.5f;

    explicit Autoplayer(Loom::InputQueue* queue = nullptr) : queue(queue) {}

    bool IsDragging() const { return state == State::Dragging; }
    // While this says so (a window over the board, say) no new gesture starts, as a player's
    // finger would not reach the board either.
    std::function<bool()> holdWhile;
    int gesturesStarted = 0;

protected:
    void Update() override;

private:
    enum class State { Idle, Dragging, Settling };

    Loom::InputQueue& Queue() const { return queue != nullptr ? *queue : Loom::InputSystem::Main().Queue(); }
    std::optional<Loom::Vector2> CellPixel(std::int32_t tileID) const;
    bool PlanNextStep();
    void Release();
    float CellPixels() const;

    Loom::InputQueue* queue;
    State state = State::Idle;
    float wait = 0.0f;
    float gestureTime = 0.0f;
    // The controller has taken the drag on (it ends it itself after a passage).
    bool dragBegun = false;
    std::int32_t tipID = -1;
    // The cell the drag is heading for and the finger's position.
    std::int32_t targetTileID = -1;
    // Set instead for a warp step: a point past the board's edge.
    std::optional<Loom::Vector2> edgeTarget;
    Loom::Vector2 finger;
    // The hints model last found without hints, so that is said once per level.
    const HintsModel* toldNoHints = nullptr;
};

#pragma once

#include "core/Point2D.h"
#include "engine/base/Vector.h"

class MovementAnimationController;
class TileView;

// Warp cells: a path leaves the board over one edge and comes back on the far side. The movement
// controller hands this piece every drag update whose step the rules allow; it takes the ones that
// point off the board's edge. There the tip leans out over the edge, and once its centre has
// crossed it the tip jumps (or, for an undo, jumps back) and the drag ends.
class WarpMovement {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    explicit WarpMovement(MovementAnimationController& controller) : controller(controller) {}

    // The drag update from `standing` in `direction` (`along` board units of it, `lean` the offset the
    // tip would follow); false when that step leads to a neighbouring cell and is not a warp's.
    bool HandleSwipe(TileView& standing, Point2D direction, float along, Loom::Vector3 lean, bool undo);
    // A recorded move whose cells lie this far apart (in cells) is a jump: no strip spans it.
    static bool SpansAJump(float length) { return length > 1.5f; }

    // The jump itself (or its undo): the tip shrinks away, reappears on the landing cell, and the drag ends.
    void Jump(bool undo, Point2D direction);

private:
    MovementAnimationController& controller;
};

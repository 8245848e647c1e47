#pragma once

#include "core/Point2D.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector.h"

#include <optional>

// Where the board and its cells go. Inside the board view every cell is one unit wide and high
// and the bounding box of the tiles is centred on the view's origin.
class BoardLayout {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    // The local position of a cell view: the lower-left corner of the cell, for a board whose
    // tiles span `size` cells from `shift` (LevelModel::FindRealContentSizeAndShift).
    static Loom::Vector3 CellCorner(Point2D cell, Point2D size, Point2D shift) {
        return {static_cast<float>(cell.x - shift.x) - size.x * 0.5f,
                static_cast<float>(cell.y - shift.y) - size.y * 0.5f, 0.0f};
    }
    // The cell's centre, where its drawings, strips and hint arrow sit.
    static Loom::Vector3 CellCentre(Point2D cell, Point2D size, Point2D shift) {
        return CellCorner(cell, size, shift) + Loom::Vector3(0.5f, 0.5f, 0.0f);
    }

    // The board's uniform scale: `scaleCap` when the board fits the safe area at scale 1,
    // otherwise the largest scale that fits, but never more than `scaleCap`.
    //   safe: the safe area in screen pixels; viewPixels: the camera's view size in pixels;
    //   size: the board's content size in cells; orthographicHalfHeight: the camera's half
    //   height in world units; aspect: the camera's width / height.
    static float BoardScale(const Loom::Rect& safe, Loom::Vector2 viewPixels, Point2D size,
                            float orthographicHalfHeight, float aspect, float scaleCap);

    // The world distance between neighbouring cell centres: the larger of |dx| and |dy| between
    // the world positions of two neighbouring tile views, or 1 when the board has no two.
    static float ReferenceDistance(std::optional<Loom::Vector2> first, std::optional<Loom::Vector2> second);
};

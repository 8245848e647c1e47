/*
 * Computes the board's scale from shares of the view, and a distance between two optional points.
 */
#include "gameplay/BoardLayout.h"

#include <algorithm>
#include <cmath>

float BoardLayout::BoardScale(const Loom::Rect& safe, Loom::Vector2 viewPixels, Point2D size,
                              float orthographicHalfHeight, float aspect, float scaleCap) {
    // Shares of the view: the safe area's, and the board's at scale 1.
    const float fh = safe.height / viewPixels.y;
    const float fw = safe.width / viewPixels.x;
    // Twice the half-height is the view's height in world units: 12 rows at half-height 5 give 12
    // / 10 = 1.2. With fh at 0.9 the height then limits the scale to 0.75.
    const float bh = static_cast<float>(size.y) / (2.0f * orthographicHalfHeight);
    const float bw = static_cast<float>(size.x) / (2.0f * orthographicHalfHeight * aspect);
    if (bh > fh || bw > fw)
        return std::min({fw / bw, fh / bh, scaleCap});
    return scaleCap;
}

float BoardLayout::ReferenceDistance(std::optional<Loom::Vector2> first, std::optional<Loom::Vector2> second) {
    if (!first || !second)
        return 1.0f;
    // The larger axis difference counts: (1, 2) and (4, 3) give 3.
    return std::max(std::fabs(first->x - second->x), std::fabs(first->y - second->y));
}

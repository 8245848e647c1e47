/*
 * Recognises plain pixel rectangles: QuadAt tests the index pattern and AlignQuad the positions of
 * four consecutive vertices, returning pointers into the caller's array, which must outlive the
 * result.
 */
#include "engine/render/AlignedQuad.h"

#include <algorithm>
#include <cmath>

namespace Loom {

std::optional<AlignedQuad> AlignQuad(const RenderVertex* c) {
    float xMin = c[0].position.x, xMax = xMin, yMin = c[0].position.y, yMax = yMin;
    for (int i = 1; i < 4; ++i) {
        xMin = std::min(xMin, c[i].position.x);
        xMax = std::max(xMax, c[i].position.x);
        yMin = std::min(yMin, c[i].position.y);
        yMax = std::max(yMax, c[i].position.y);
    }
    constexpr float EPS = 0.01f;
    AlignedQuad quad{nullptr, nullptr, nullptr, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const bool left = std::abs(c[i].position.x - xMin) < EPS, right = std::abs(c[i].position.x - xMax) < EPS;
        const bool top = std::abs(c[i].position.y - yMin) < EPS, bottom = std::abs(c[i].position.y - yMax) < EPS;
        if (!(left || right) || !(top || bottom))
            return std::nullopt;
        if (left && top)
            quad.topLeft = &c[i];
        else if (right && top)
            quad.topRight = &c[i];
        else if (left && bottom)
            quad.bottomLeft = &c[i];
    }
    // A quad narrower than EPS has every corner on the left, so topRight stays null and it is
    // rejected.
    if (!quad.topLeft || !quad.topRight || !quad.bottomLeft)
        return std::nullopt;
    // Edges are rounded, not the size: 0.4 to 10.6 gives x 0 and width 11, so quads sharing an
    // edge still meet.
    quad.x = static_cast<int>(std::lround(xMin));
    quad.y = static_cast<int>(std::lround(yMin));
    quad.width = static_cast<int>(std::lround(xMax)) - quad.x;
    quad.height = static_cast<int>(std::lround(yMax)) - quad.y;
    return quad;
}

// Six indices must remain from i on, and corners is written even on false; 4,5,6,4,6,7 yields
// 4,5,6,7 and needs vertexCount above 7.
bool QuadAt(std::span<const int> indices, std::size_t i, std::size_t vertexCount, int corners[4]) {
    const int a = indices[i], b = indices[i + 1], c = indices[i + 2], d = indices[i + 5];
    corners[0] = a;
    corners[1] = b;
    corners[2] = c;
    corners[3] = d;
    return indices[i + 3] == a && indices[i + 4] == c && a >= 0 && b >= 0 && c >= 0 && d >= 0 &&
           static_cast<std::size_t>(std::max({a, b, c, d})) < vertexCount;
}

} // namespace Loom

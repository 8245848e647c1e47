/*
 * Builds local-space quads for sprites and strips, with texture coordinates to match. Strip lays
 * its pieces from left to right, then wipes them by passing each through ClipLeft, so positions
 * and texture coordinates are cut together.
 */
#include "engine/render/DrawGeometry.h"

#include <algorithm>

namespace Loom::DrawGeometry {

LocalQuad Sprite(Vector2 size, Vector2 pivot) {
    const float x0 = -size.x * pivot.x, y0 = -size.y * pivot.y;
    return {x0, x0 + size.x, y0, y0 + size.y, 0.0f, 1.0f, 0.0f, 1.0f};
}

bool ClipLeft(LocalQuad& quad, float fromX) {
    if (fromX >= quad.xMax)
        return false;
    if (fromX > quad.xMin) {
        const float t = (fromX - quad.xMin) / (quad.xMax - quad.xMin);
        quad.uMin += (quad.uMax - quad.uMin) * t;
        quad.xMin = fromX;
    }
    return quad.xMax > quad.xMin;
}

std::vector<StripQuad> Strip(float length, float width, float wipe, StripEnd end) {
    std::vector<StripQuad> quads;
    length = std::max(length, 0.0f);
    if (width <= 0.0f)
        return quads;
    wipe = std::clamp(wipe, 0.0f, 1.0f);
    const float r = width * 0.5f;
    // Texture layout of the capsule image: left cap, straight middle, right cap.
    const float capU = 0.25f;
    if (end == StripEnd::Round) {
        quads.push_back({{-r, 0.0f, -r, r, 0.0f, capU, 0.0f, 1.0f}});
        if (length > 0.0f)
            quads.push_back({{0.0f, length, -r, r, capU, 1.0f - capU, 0.0f, 1.0f}});
        quads.push_back({{length, length + r, -r, r, 1.0f - capU, 1.0f, 0.0f, 1.0f}});
    } else {
        // The head keeps its size until the strip is shorter than the head, then shrinks with it.
        const float head = std::min(width * ARROW_HEAD_SCALE, length);
        // With width 1 and length 5 the head takes 2 and the shaft ends at 3; at length 1.5 the
        // head takes all 1.5 and no shaft is drawn.
        const float shaftEnd = length - head;
        quads.push_back({{-r, 0.0f, -r, r, 0.0f, capU, 0.0f, 1.0f}});
        if (shaftEnd > 0.0f)
            quads.push_back({{0.0f, shaftEnd, -r, r, capU, 1.0f - capU, 0.0f, 1.0f}});
        if (head > 0.0f) {
            const float halfHead = head * 0.5f;
            quads.push_back({{shaftEnd, length, -halfHead, halfHead, 0.0f, 1.0f, 0.0f, 1.0f}, true});
        }
    }
    // The extent includes the caps, not only the spine. A round strip of length 3 and width 2 runs
    // from -1 to 4, so wipe 0.5 clips at 1.5, dropping the left cap and half the middle.
    const float start = -r, finish = quads.back().quad.xMax;
    const float from = start + (finish - start) * wipe;
    if (wipe >= 1.0f)
        return {};
    if (wipe > 0.0f)
        std::erase_if(quads, [from](StripQuad& q) { return !ClipLeft(q.quad, from); });
    return quads;
}

} // namespace Loom::DrawGeometry

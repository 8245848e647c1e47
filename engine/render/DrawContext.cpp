#include "engine/render/DrawContext.h"

#include <cmath>

namespace Loom {

DrawContext::DrawContext(RenderDevice& device, const OrthographicProjection& projection)
    : device(device), projection(projection), pixelsPerUnit(projection.PixelsPerUnit()) {
    projection.Validate();
    vertices.reserve(256);
    indices.reserve(384);
}

DrawContext::~DrawContext() {
    // A drawing that threw mid-pass leaves its batch unsent rather than throwing again here.
    vertices.clear();
    indices.clear();
}

void DrawContext::Quad(TextureId quadTexture, const LocalQuad& q, const Matrix2D& m, Color color) {
    if (quadTexture != texture) {
        Flush();
        texture = quadTexture;
    }
    // Quads that are not turned are snapped to whole pixels: neighbouring quads (the pieces of a
    // strip) then share their edges exactly, leaving neither gaps nor double-blended seams, whatever
    // way the backend rasterises rectangles.
    const bool upright = m.m01 == 0.0f && m.m10 == 0.0f;
    const auto corner = [&](float x, float y, float u, float v) {
        const float wx = m.m00 * x + m.m01 * y + m.tx;
        const float wy = m.m10 * x + m.m11 * y + m.ty;
        // Inlined OrthographicProjection::WorldToScreen: this runs for every corner of every quad.
        float px = (wx - projection.center.x) * pixelsPerUnit + projection.pixelWidth * 0.5f;
        float py = projection.pixelHeight * 0.5f - (wy - projection.center.y) * pixelsPerUnit;
        if (upright) {
            px = std::floor(px + 0.5f);
            py = std::floor(py + 0.5f);
        }
        vertices.push_back({{px, py}, color, {u, v}});
    };
    const int base = static_cast<int>(vertices.size());
    corner(q.xMin, q.yMax, q.uMin, q.vTop);
    corner(q.xMax, q.yMax, q.uMax, q.vTop);
    corner(q.xMax, q.yMin, q.uMax, q.vBottom);
    corner(q.xMin, q.yMin, q.uMin, q.vBottom);
    for (const int i : {0, 1, 2, 0, 2, 3})
        indices.push_back(base + i);
    ++quads;
}

void DrawContext::Flush() {
    if (!indices.empty())
        device.DrawGeometry(texture, vertices, indices);
    vertices.clear();
    indices.clear();
}

} // namespace Loom

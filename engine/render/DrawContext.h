#pragma once

#include "engine/render/DrawGeometry.h"
#include "engine/render/OrthographicProjection.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/Matrix2D.h"

#include <vector>

namespace Loom {

// What a drawing draws with during one camera's pass: the device, the mapping from world units
// to the target's pixels, and a batch of triangles that is sent to the device whenever the texture
// changes (and at the end of the pass).
class DrawContext {
public:
    DrawContext(RenderDevice& device, const OrthographicProjection& projection);
    ~DrawContext();
    DrawContext(const DrawContext&) = delete;
    DrawContext& operator=(const DrawContext&) = delete;

    RenderDevice& Device() { return device; }
    const OrthographicProjection& Projection() const { return projection; }
    float PixelsPerUnit() const { return pixelsPerUnit; }

    // A quad given in a drawing's local space, placed by `localToWorld`.
    void Quad(TextureId texture, const LocalQuad& quad, const Matrix2D& localToWorld, Color color);
    void Flush();

    // Quads sent so far (for the renderer's statistics).
    int QuadCount() const { return quads; }

private:
    RenderDevice& device;
    OrthographicProjection projection;
    float pixelsPerUnit;
    TextureId texture = 0;
    std::vector<RenderVertex> vertices;
    std::vector<int> indices;
    int quads = 0;
};

} // namespace Loom

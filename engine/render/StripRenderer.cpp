/*
 * Builds the strip's quads from length, width and wipe on each draw and keeps no geometry in
 * between. Quads stay in local units; the world matrix goes along with them.
 */
#include "engine/render/StripRenderer.h"

#include "engine/render/RenderResources.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Loom {

StripRenderer::StripRenderer(float length, float width, StripEnd end, Color tint)
    : end(end), length(length < 0.0f ? 0.0f : length), width(width < 0.0f ? 0.0f : width) {
    color = tint;
}

void StripRenderer::Draw(DrawContext& context) {
    const Matrix2D& world = GetTransform().LocalToWorld();
    // The scale may be negative, so its magnitude counts: width 0.25 at scale -2 and 100 pixels
    // per unit gives 50.
    const float pixels = width * std::abs(world.scale) * context.PixelsPerUnit();
    const auto quads = DrawGeometry::Strip(length, width, wipe, end);
    if (quads.empty())
        return;
    const TextureId body = RenderResources::Shape(context.Device(), Shape::Strip, pixels);
    for (const auto& q : quads)
        context.Quad(q.arrowHead ? RenderResources::Shape(context.Device(), Shape::Arrow,
                                                          pixels * DrawGeometry::ARROW_HEAD_SCALE)
                                 : body,
                     q.quad, world, color);
}

} // namespace Loom

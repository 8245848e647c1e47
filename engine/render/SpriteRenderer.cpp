/*
 * Draws one quad from a generated shape, a picture file or a texture id supplied by the caller.
 * Each setter clears the other sources, and Draw tests shape, then picture, then the bare id. The
 * stored serial shows whether the texture id still belongs to the drawing device.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/RenderResources.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Loom {

SpriteRenderer::SpriteRenderer(Shape s, Vector2 size, Color tint) : size(size), shape(s) {
    color = tint;
}

void SpriteRenderer::SetShape(Shape value) {
    shape = value;
    picture.clear();
    texture = 0;
}

void SpriteRenderer::SetPicture(std::string path) {
    shape.reset();
    picture = std::move(path);
    texture = 0;
    pictureFailed = false;
    // Without a device the load waits for Draw. A failure here reaches the caller, whereas Draw
    // logs it.
    if (RenderDevice* device = RenderDevice::Current()) {
        texture = RenderResources::Picture(*device, picture);
        textureDevice = device->Serial();
    }
}

void SpriteRenderer::SetTexture(TextureId value) {
    shape.reset();
    picture.clear();
    texture = value;
    textureDevice = RenderDevice::Current() ? RenderDevice::Current()->Serial() : 0;
}

void SpriteRenderer::Draw(DrawContext& context) {
    const Matrix2D& world = GetTransform().LocalToWorld();
    TextureId drawn = 0;
    if (shape) {
        // A sprite of size 2 at scale 0.5 with 64 pixels per unit asks for 64 pixels; a negative
        // scale counts by its magnitude.
        const float pixels = std::max(size.x, size.y) * std::abs(world.scale) * context.PixelsPerUnit();
        drawn = RenderResources::Shape(context.Device(), *shape, pixels);
    } else if (!picture.empty()) {
        if (texture == 0 || textureDevice != context.Device().Serial()) {
            if (pictureFailed)
                return;
            try {
                texture = RenderResources::Picture(context.Device(), picture);
                textureDevice = context.Device().Serial();
            } catch (const std::exception& e) {
                // Stops a retry and a log line on every frame until SetPicture is called again.
                pictureFailed = true;
                Log::Error(std::string("[Render] ") + e.what());
                return;
            }
        }
        drawn = texture;
    } else {
        // A bare id cannot be reloaded on another device, so nothing is drawn.
        if (texture == 0 || textureDevice != context.Device().Serial())
            return;
        drawn = texture;
    }
    context.Quad(drawn, DrawGeometry::Sprite(size, pivot), world, color);
}

} // namespace Loom

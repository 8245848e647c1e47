/*
 * Keeps one rasterised image of the text and reuses it until the text, its pixel height or the
 * device changes. Draw works out the height and renders again on a mismatch, while SetText just
 * drops the image. A texture id means something only together with the serial of the device that
 * made it.
 */
#include "engine/render/TextRenderer.h"

#include "engine/scene/Transform.h"

#include <cmath>

namespace Loom {

TextRenderer::TextRenderer(std::string text, float fontSize, Color tint) : text(std::move(text)), fontSize(fontSize) {
    color = tint;
}

TextRenderer::~TextRenderer() {
    Release();
}

void TextRenderer::Release() {
    RenderDevice* device = RenderDevice::Current();
    // An id from an earlier device could name another texture on this one, so it is forgotten
    // without being destroyed.
    if (device && device->Serial() == imageDevice && image.texture != 0)
        device->DestroyTexture(image.texture);
    image = {};
    imagePixelHeight = 0;
}

void TextRenderer::SetText(std::string value) {
    if (value == text)
        return;
    text = std::move(value);
    Release();
}

void TextRenderer::Draw(DrawContext& context) {
    const Matrix2D& world = GetTransform().LocalToWorld();
    const float pixelsPerLocal = std::abs(world.scale) * context.PixelsPerUnit();
    const int pixelHeight = static_cast<int>(std::lround(fontSize * pixelsPerLocal));
    // This also keeps a zero scale from reaching the divisions below. Font size 0.5 at 200 pixels
    // per local unit gives height 100.
    if (text.empty() || pixelHeight < 1 || pixelHeight > 2048)
        return;
    if (imageDevice != context.Device().Serial()) {
        image = {};
        imagePixelHeight = 0;
    }
    if (image.texture == 0 || imagePixelHeight != pixelHeight) {
        Release();
        image = context.Device().RenderText(text, pixelHeight);
        imageDevice = context.Device().Serial();
        imagePixelHeight = pixelHeight;
    }
    // One texture pixel per screen pixel.
    const Vector2 size{image.width / pixelsPerLocal, image.height / pixelsPerLocal};
    drawnSize = size;
    const float pivotX = alignment == TextAlignment::Left ? 0.0f : alignment == TextAlignment::Right ? 1.0f : 0.5f;
    context.Quad(image.texture, DrawGeometry::Sprite(size, {pivotX, 0.5f}), world, color);
}

} // namespace Loom

/*
 * Draws a vector picture as a single tinted quad whose texture is made lazily, during Populate.
 * Each draw works out the pixel size wanted and reuses the texture while that size and the render
 * device stay the same; otherwise it rasterises the path again. Release drops the texture for a
 * new path, a new size and destruction alike.
 */
#include "engine/ui/SvgImage.h"

#include "engine/base/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/VectorImages.h"

#include <algorithm>
#include <cmath>

namespace Loom {

SvgImage::SvgImage(std::string path, Color tint) : path(std::move(path)) {
    color = tint;
}

SvgImage::~SvgImage() {
    Release();
}

void SvgImage::OnDestroy() {
    Release();
}

// Destroys the texture only on the device that made it, since an id from an earlier device means
// nothing to the current one. Zeroing the id makes repeated calls harmless, as when OnDestroy is
// followed by the destructor.
void SvgImage::Release() {
    RenderDevice* device = RenderDevice::Current();
    if (texture != 0 && device != nullptr && device->Serial() == textureDevice)
        device->DestroyTexture(texture);
    texture = 0;
}

void SvgImage::SetPath(std::string value) {
    if (value == path)
        return;
    Release();
    path = std::move(value);
    failed = false;
}

void SvgImage::Populate(UiMesh& mesh, const GraphicDrawState& state) {
    VectorImages* images = VectorImages::Current();
    if (images == nullptr || path.empty() || failed)
        return;
    // The element's own scale: screenScale 3 over canvasScale 2 gives 1.5, so a 96 pixel square is
    // rasterised at 64 and stretched back to 96 when drawn.
    const float k = state.canvasScale > 0.0f ? state.screenScale / state.canvasScale : 0.0f;
    // Written as a negation so that NaN is turned away along with zero and negative scales.
    if (!(k > 0.0f))
        return;
    // A square picture in the square that fits the rectangle (icons are square).
    const float side = std::min(state.screenRect.width, state.screenRect.height);
    const int pixels = static_cast<int>(std::lround(side / k));
    if (pixels <= 0)
        return;
    if (texture == 0 || textureDevice != state.device.Serial() || pixels != width) {
        Release();
        try {
            const PixelImage image = images->Rasterise(path, pixels, pixels);
            texture = state.device.CreateTexture(image);
            textureDevice = state.device.Serial();
            width = pixels;
            height = pixels;
        } catch (const std::exception& e) {
            Log::Error(std::string("[UI] ") + e.what());
            // Stops the load from being tried and logged every frame; SetPath clears it when given
            // a different path.
            failed = true;
            return;
        }
    }
    Color tint = color;
    tint.a *= state.alpha;
    const Rect& r = state.screenRect;
    const float w = width * k, h = height * k;
    float x = r.x + (r.width - w) * 0.5f, y = r.y + (r.height - h) * 0.5f;
    if (k == 1.0f) {
        x = std::round(x);
        y = std::round(y);
    }
    mesh.AddQuad(texture, {x, y, w, h}, {}, tint);
}

} // namespace Loom

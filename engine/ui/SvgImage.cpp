#include "engine/ui/SvgImage.h"

#include "engine/base/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/VectorImages.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace Loom {
namespace {

// One rasterised picture per device, rasteriser, file and size, with the images holding it.
struct PictureKey {
    std::uint64_t device;
    const VectorImages* images;
    std::string path;
    int pixels;
    auto operator<=>(const PictureKey&) const = default;
};
struct Picture {
    TextureId texture;
    int holders;
};
// Never freed: images may be destroyed during the program's exit, after statics.
std::map<PictureKey, Picture>& Pictures() {
    static auto* pictures = new std::map<PictureKey, Picture>();
    return *pictures;
}

// The picture of `path` at `pixels` × `pixels`, rasterised if no image holds it yet. Throws what the
// rasteriser throws.
TextureId Hold(VectorImages& images, RenderDevice& device, const std::string& path, int pixels) {
    auto& pictures = Pictures();
    PictureKey key{device.Serial(), &images, path, pixels};
    if (const auto it = pictures.find(key); it != pictures.end()) {
        ++it->second.holders;
        return it->second.texture;
    }
    const TextureId texture = device.CreateTexture(images.Rasterise(path, pixels, pixels));
    pictures.emplace(std::move(key), Picture{texture, 1});
    return texture;
}

// Lets go of a picture; the last holder frees its texture (when its device is still the live one).
void LetGo(std::uint64_t deviceSerial, const VectorImages* images, const std::string& path, int pixels) {
    auto& pictures = Pictures();
    const auto it = pictures.find(PictureKey{deviceSerial, images, path, pixels});
    if (it == pictures.end() || --it->second.holders > 0)
        return;
    RenderDevice* device = RenderDevice::Current();
    if (device != nullptr && device->Serial() == deviceSerial)
        device->DestroyTexture(it->second.texture);
    pictures.erase(it);
}

} // namespace

std::size_t SvgImage::SharedPictureCount() {
    return Pictures().size();
}

SvgImage::SvgImage(std::string path, Color tint) : path(std::move(path)) {
    color = tint;
}

SvgImage::~SvgImage() {
    Release();
}

void SvgImage::OnDestroy() {
    Release();
}

void SvgImage::Release() {
    if (texture != 0)
        LetGo(textureDevice, textureImages, path, width);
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
    const float k = state.canvasScale > 0.0f ? state.screenScale / state.canvasScale : 0.0f;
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
            texture = Hold(*images, state.device, path, pixels);
            textureDevice = state.device.Serial();
            textureImages = images;
            width = pixels;
            height = pixels;
        } catch (const std::exception& e) {
            Log::Error(std::string("[UI] ") + e.what());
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

/*
 * Holds a sprite's source, either pixels or a PNG path, and turns it into a texture the first time
 * a device asks for it. The texture id is kept together with the serial of the device that made
 * it, and both drawing and destruction compare that serial before using the id. The file also
 * computes the white rounded shapes and keeps one shared sprite for each of the two built-in ones.
 */
#include "engine/ui/UiSprite.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Loom {

UiSprite::UiSprite(PixelImage image, Border border, float pixelsPerUnit)
    : border(border), pixelsPerUnit(pixelsPerUnit), image(std::move(image)) {
    if (!(pixelsPerUnit > 0.0f))
        throw std::invalid_argument("UiSprite: pixelsPerUnit must be positive");
    // Read from the member, because the parameter of the same name has already been moved from.
    width = this->image.width;
    height = this->image.height;
}

UiSprite::UiSprite(std::string pngPath, Border border, float pixelsPerUnit)
    : border(border), pixelsPerUnit(pixelsPerUnit), path(std::move(pngPath)) {
    if (!(pixelsPerUnit > 0.0f))
        throw std::invalid_argument("UiSprite: pixelsPerUnit must be positive");
}

UiSprite::~UiSprite() {
    RenderDevice* device = RenderDevice::Current();
    // An id from a device that has since been replaced could name some other texture on the
    // current one, so it is destroyed only when the serials match.
    if (texture != 0 && device != nullptr && device->Serial() == deviceSerial)
        device->DestroyTexture(texture);
}

TextureId UiSprite::Texture(RenderDevice& device) {
    if (texture != 0 && deviceSerial == device.Serial())
        return texture;
    if (failed)
        return 0;
    deviceSerial = device.Serial();
    if (path.empty()) {
        texture = device.CreateTexture(image);
        return texture;
    }
    try {
        texture = device.LoadPicture(path);
        const Vector2 size = device.TextureSize(texture);
        width = static_cast<int>(size.x);
        height = static_cast<int>(size.y);
    } catch (const std::exception& e) {
        Log::Error(std::string("[UI] Cannot load sprite: ") + e.what());
        // Remembered for the sprite's lifetime: later calls return 0 without trying the file
        // again, even on another device.
        failed = true;
        texture = 0;
    }
    return texture;
}

PixelImage UiSprite::MakeRoundedRect(int width, int height, float radius) {
    PixelImage result(width, height);
    // At most half the shorter side, so opposite corners cannot overlap and the clamps below keep
    // their lower bound under their upper one.
    radius = std::clamp(radius, 0.0f, std::min(width, height) * 0.5f);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Distance from the pixel centre to the rounded outline, negative inside.
            const float px = x + 0.5f, py = y + 0.5f;
            // The nearest point of the inner rectangle left after taking `radius` off each side.
            // The offset from it is zero inside that rectangle, where the distance to the nearest
            // straight edge is used instead.
            const float cx = std::clamp(px, radius, width - radius), cy = std::clamp(py, radius, height - radius);
            const float dx = px - cx, dy = py - cy;
            const float inside = std::min({px, py, width - px, height - py});
            const float distance = (dx != 0.0f || dy != 0.0f) ? std::sqrt(dx * dx + dy * dy) - radius : -inside;
            // Coverage fades over one pixel across the outline: a centre on it gives 0.5, while
            // one half a pixel inside, such as the outermost pixel of a straight side, gives 1.
            const float coverage = std::clamp(0.5f - distance, 0.0f, 1.0f);
            std::uint8_t* p = result.At(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
        }
    return result;
}

const std::shared_ptr<UiSprite>& UiSprite::RoundedRect() {
    constexpr int r = ROUNDED_RADIUS;
    // With a radius of 64 this is 130 pixels across, leaving 2 pixels between the borders to
    // stretch. The disc below is 128 across, so its borders meet in the middle.
    static const auto sprite = std::make_shared<UiSprite>(MakeRoundedRect(2 * r + 2, 2 * r + 2, static_cast<float>(r)),
                                                          Border{r, r, r, r});
    return sprite;
}

const std::shared_ptr<UiSprite>& UiSprite::Disc() {
    constexpr int r = ROUNDED_RADIUS;
    static const auto sprite =
        std::make_shared<UiSprite>(MakeRoundedRect(2 * r, 2 * r, static_cast<float>(r)), Border{r, r, r, r});
    return sprite;
}

} // namespace Loom

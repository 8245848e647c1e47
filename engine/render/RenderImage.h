#pragma once

#include "engine/render/RenderDevice.h"

namespace Loom {

// An offscreen image (colour only) a camera can draw into and a screen image can show. Its texture
// is made on the current device when first needed, and made anew if the device changes.
class RenderImage {
public:
    // Throws std::invalid_argument for a size below one pixel.
    RenderImage(int width, int height);
    ~RenderImage();
    RenderImage(const RenderImage&) = delete;
    RenderImage& operator=(const RenderImage&) = delete;

    int Width() const { return width; }
    int Height() const { return height; }
    // The texture on `device`, made on first use.
    TextureId Texture(RenderDevice& device);

private:
    int width, height;
    TextureId texture = 0;
    std::uint64_t deviceSerial = 0;
};

} // namespace Loom

/*
 * Creates the offscreen texture lazily and ties it to the serial of the device that made it.
 */
#include "engine/render/RenderImage.h"

#include <stdexcept>

namespace Loom {

RenderImage::RenderImage(int width, int height) : width(width), height(height) {
    if (width < 1 || height < 1)
        throw std::invalid_argument("RenderImage: the size must be at least 1x1 pixels");
}

RenderImage::~RenderImage() {
    // An id from an earlier device could name another texture on the present one, so only a
    // matching serial frees it.
    RenderDevice* device = RenderDevice::Current();
    if (device && device->Serial() == deviceSerial && texture != 0)
        device->DestroyTexture(texture);
}

TextureId RenderImage::Texture(RenderDevice& device) {
    if (texture == 0 || deviceSerial != device.Serial()) {
        texture = device.CreateTarget(width, height);
        deviceSerial = device.Serial();
    }
    return texture;
}

} // namespace Loom

#pragma once

#include "engine/render/RenderDevice.h"
#include "engine/render/ShapeTextures.h"

#include <string>

namespace Loom {

// Textures shared by all drawings of the current device: the generated shapes and pictures
// loaded from PNG files. Everything is made on first use and forgotten when the device changes.
class RenderResources {
public:
    // Shape images come in sizes from ShapeTextures::SIZE down to 8 pixels, halving each time; this
    // returns the smallest that is at least `pixelSize` high (the largest when none is), so that
    // drawing rarely has to shrink an image a lot, which point sampling would alias.
    static TextureId Shape(RenderDevice& device, Loom::Shape shape, float pixelSize = ShapeTextures::SIZE);
    // Generates every shape at every size now (at start), so that no frame has to.
    static void Preload(RenderDevice& device);
    // Throws std::runtime_error naming the file when it cannot be loaded.
    static TextureId Picture(RenderDevice& device, const std::string& path);
};

} // namespace Loom

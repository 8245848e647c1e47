#pragma once

#include "engine/render/PixelImage.h"

#include <string>

namespace Loom {

// Turns vector pictures (SVG files) into pixels at a given size; the SDL backend implements it.
// One is current at a time (set by the platform at start), like the font engine.
class VectorImages {
public:
    virtual ~VectorImages();
    static VectorImages* Current();
    // Not owned; nullptr for none. Returns the previous one.
    static VectorImages* SetCurrent(VectorImages* images);

    // Straight-alpha RGBA pixels of the picture scaled to width × height. Throws std::runtime_error
    // naming the file when it cannot be read.
    virtual PixelImage Rasterise(const std::string& svgPath, int width, int height) = 0;
};

} // namespace Loom

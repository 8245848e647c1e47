#pragma once

#include "engine/base/Color.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace Loom {

// A CPU-side RGBA image, 8 bits per channel, rows from the top, straight (not premultiplied) alpha.
struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    PixelImage() = default;
    PixelImage(int width, int height) : width(width), height(height) {
        if (width < 0 || height < 0)
            throw std::invalid_argument("PixelImage: negative size");
        rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
    }

    // Pointer to the four channels of pixel (x, y); throws outside the image.
    std::uint8_t* At(int x, int y) {
        Check(x, y);
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    const std::uint8_t* At(int x, int y) const {
        Check(x, y);
        return &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    }
    std::uint8_t Alpha(int x, int y) const { return At(x, y)[3]; }
    Color ColorAt(int x, int y) const {
        const std::uint8_t* p = At(x, y);
        return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
    }

private:
    void Check(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height)
            throw std::out_of_range("PixelImage: pixel outside the image");
    }
};

} // namespace Loom

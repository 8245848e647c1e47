#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vector.h"

#include <stdexcept>

namespace Loom {

// The mapping between world units (y up) and the pixels of a camera's target (origin at the
// top-left corner, y down). The camera looks at `center`; `orthographicSize` is half the visible
// height in world units, and the visible width follows from the target's aspect.
// Pixel coordinates are continuous: pixel (i, j) covers [i, i+1) x [j, j+1), its centre is (i+0.5, j+0.5).
struct OrthographicProjection {
    Vector2 center;
    float orthographicSize = 5.0f;
    int pixelWidth = 1;
    int pixelHeight = 1;

    float Aspect() const { return static_cast<float>(pixelWidth) / static_cast<float>(pixelHeight); }
    float PixelsPerUnit() const { return pixelHeight / (2.0f * orthographicSize); }
    // Visible world rectangle (lower-left corner and size).
    Rect WorldBounds() const {
        const float halfHeight = orthographicSize, halfWidth = orthographicSize * Aspect();
        return {center.x - halfWidth, center.y - halfHeight, 2.0f * halfWidth, 2.0f * halfHeight};
    }

    Vector2 WorldToScreen(Vector2 world) const {
        Validate();
        const float ppu = PixelsPerUnit();
        return {(world.x - center.x) * ppu + pixelWidth * 0.5f, pixelHeight * 0.5f - (world.y - center.y) * ppu};
    }
    Vector2 ScreenToWorld(Vector2 pixel) const {
        Validate();
        const float ppu = PixelsPerUnit();
        return {center.x + (pixel.x - pixelWidth * 0.5f) / ppu, center.y + (pixelHeight * 0.5f - pixel.y) / ppu};
    }

    void Validate() const {
        if (pixelWidth <= 0 || pixelHeight <= 0)
            throw std::logic_error("OrthographicProjection: the target has no pixels");
        if (!(orthographicSize > 0.0f))
            throw std::logic_error("OrthographicProjection: orthographicSize must be positive");
    }
};

} // namespace Loom

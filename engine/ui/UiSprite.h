#pragma once

#include "engine/render/PixelImage.h"
#include "engine/render/RenderDevice.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Loom {

// A picture an Image shows: pixels kept on the CPU (or a PNG file), put on the current render device
// when first drawn and again after the device changed. `border` (pixels from each edge) marks the
// corners a sliced image keeps unstretched; `pixelsPerUnit` says how many of its pixels make one
// canvas unit (so a border of 64 pixels at 2 pixels per unit is 32 units wide on the canvas).
// Share sprites through shared_ptr: one texture serves every image that shows it.
// Pixels from each edge of a sprite that a sliced image keeps unstretched.
struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
};

class UiSprite {
public:
    using Border = SpriteBorder;

    UiSprite(PixelImage image, Border border = {}, float pixelsPerUnit = 1.0f);
    // A PNG file loaded by the render device when first drawn; its size is known from then on.
    explicit UiSprite(std::string pngPath, Border border = {}, float pixelsPerUnit = 1.0f);
    ~UiSprite();
    UiSprite(const UiSprite&) = delete;
    UiSprite& operator=(const UiSprite&) = delete;

    // White shapes (coverage in alpha) to tint: a rounded rectangle whose corner radius is
    // ROUNDED_RADIUS pixels (its border), and a disc ROUNDED_RADIUS * 2 pixels across.
    static constexpr int ROUNDED_RADIUS = 64;
    static const std::shared_ptr<UiSprite>& RoundedRect();
    static const std::shared_ptr<UiSprite>& Disc();
    // An antialiased white rounded rectangle of that size and corner radius (pixels).
    static PixelImage MakeRoundedRect(int width, int height, float radius);

    Border border;
    float pixelsPerUnit;

    // Pixels; zero for a file not loaded yet.
    Vector2 PixelSize() const { return {static_cast<float>(width), static_cast<float>(height)}; }
    // The texture on `device`, made on first use. A file that cannot be loaded logs an error once and
    // draws nothing (0).
    TextureId Texture(RenderDevice& device);

private:
    PixelImage image;
    std::string path;
    int width = 0, height = 0;
    TextureId texture = 0;
    std::uint64_t deviceSerial = 0;
    bool failed = false;
};

} // namespace Loom

#pragma once

#include "engine/base/Rect.h"
#include "engine/render/Drawing.h"
#include "engine/render/RenderImage.h"

#include <memory>
#include <optional>

namespace Loom {

// A screen-space element showing an offscreen image (for instance what a camera drew into it)
// over a rectangle of screen pixels, the whole screen by default. Drawn after every camera, by
// sorting order; tinted by its colour.
class ScreenImage : public Drawing {
public:
    explicit ScreenImage(std::shared_ptr<RenderImage> image = nullptr) : image(std::move(image)) {}

    std::shared_ptr<RenderImage> image;
    // x, y: top-left corner in screen pixels. nullopt covers the whole screen.
    std::optional<Rect> pixelRect;

    bool IsScreenSpace() const override { return true; }
    void Draw(DrawContext& context) override;
};

} // namespace Loom

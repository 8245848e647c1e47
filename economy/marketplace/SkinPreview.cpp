/*
 * Draws skin previews on the processor and keeps them by skin id. Sprite returns a stored preview
 * or loads the schemes on first need, draws the board and stores it; Cached only looks. Draw
 * paints in layers through Canvas, which turns the distance from a shape's outline into pixel
 * coverage. TakeFrameBudget is separate from Sprite, so a caller that wants the limit has to ask
 * it first. The schemes, the stored sprites and the frame count are static and shared by all
 * callers, without locking.
 */
#include "economy/marketplace/SkinPreview.h"

#include "engine/app/Time.h"
#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/UiSprite.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

namespace Loomkit::Marketplace {

namespace {

// A solved 5 x 5 board: each path's cells from source to destination (x, y with y down).
using Cell = std::array<int, 2>;
// Successive cells share a side, because Draw joins them with straight segments. A path's position
// in the list picks its colour in the scheme.
const std::vector<std::vector<Cell>> PATHS = {
    {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {4, 1}},
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {3, 2}},
    {{0, 2}, {0, 3}, {0, 4}, {1, 4}},
    {{1, 2}, {2, 2}, {2, 3}, {1, 3}},
    {{4, 2}, {4, 3}, {3, 3}, {3, 4}, {2, 4}},
};

struct Canvas {
    // Drawing goes straight into the caller's image, which has to outlive the canvas.
    Loom::PixelImage& image;
    // Blends `color` at coverage `alpha` (0..1) into pixel (x, y).
    void Blend(int x, int y, Loom::Color color, float alpha) {
        // Clipping here lets the shapes below scan boxes that reach past the image.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height || alpha <= 0.0f)
            return;
        std::uint8_t* p = image.At(x, y);
        const float a = std::clamp(alpha * color.a, 0.0f, 1.0f);
        const float channels[3] = {color.r, color.g, color.b};
        // A channel at 100 under a full channel at half coverage becomes 100 * 0.5 + 255 * 0.5 =
        // 177.5, rounded to 178.
        for (int i = 0; i < 3; ++i)
            p[i] = static_cast<std::uint8_t>(std::lround(p[i] * (1.0f - a) + channels[i] * 255.0f * a));
        // Alpha only moves towards 255: half coverage takes 0 to 127, and a second half coverage
        // takes 127 to 191.
        p[3] = static_cast<std::uint8_t>(std::min(255.0f, p[3] + a * (255.0f - p[3])));
    }
    // A filled rounded rectangle, anti-aliased on its edge.
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, Loom::Color color) {
        for (int y = static_cast<int>(y0); y <= static_cast<int>(y1); ++y)
            for (int x = static_cast<int>(x0); x <= static_cast<int>(x1); ++x) {
                const float px = x + 0.5f, py = y + 0.5f;
                // Each offset is 0 between the corner centres, so one formula serves both the
                // straight edges and the round corners.
                const float dx = std::max({x0 + radius - px, 0.0f, px - (x1 - radius)});
                const float dy = std::max({y0 + radius - py, 0.0f, py - (y1 - radius)});
                const float distance = std::hypot(dx, dy) - radius;
                // The distance is 0 on the outline and negative inside. A pixel centre on the
                // outline gets coverage 0.5, one half a pixel outside gets none, and one half a
                // pixel inside is full.
                Blend(x, y, color, std::clamp(0.5f - distance, 0.0f, 1.0f));
            }
    }
    // A capsule from a to b of the given half width.
    void Segment(float ax, float ay, float bx, float by, float halfWidth, Loom::Color color) {
        // The extra pixel on each side leaves room for the soft edge.
        const int minX = static_cast<int>(std::min(ax, bx) - halfWidth - 1);
        const int maxX = static_cast<int>(std::max(ax, bx) + halfWidth + 1);
        const int minY = static_cast<int>(std::min(ay, by) - halfWidth - 1);
        const int maxY = static_cast<int>(std::max(ay, by) + halfWidth + 1);
        const float vx = bx - ax, vy = by - ay;
        // The lower bound avoids 0 / 0 when both ends coincide; `t` is then 0 and the capsule
        // becomes a disc, which Draw uses for path ends.
        const float length2 = std::max(vx * vx + vy * vy, 1e-6f);
        for (int y = minY; y <= maxY; ++y)
            for (int x = minX; x <= maxX; ++x) {
                const float px = x + 0.5f - ax, py = y + 0.5f - ay;
                // The nearest point of the segment as a fraction from a to b; clamping it is what
                // rounds the ends.
                const float t = std::clamp((px * vx + py * vy) / length2, 0.0f, 1.0f);
                const float distance = std::hypot(px - t * vx, py - t * vy) - halfWidth;
                Blend(x, y, color, std::clamp(0.5f - distance, 0.0f, 1.0f));
            }
    }
};

// Returned by reference, so UseSchemes and Sprite can replace the stored pointer.
std::shared_ptr<const ColorConfigContainer>& Schemes() {
    static std::shared_ptr<const ColorConfigContainer> schemes;
    return schemes;
}

std::map<std::string, std::shared_ptr<Loom::UiSprite>>& Sprites() {
    static std::map<std::string, std::shared_ptr<Loom::UiSprite>> sprites;
    return sprites;
}

} // namespace

Loom::PixelImage SkinPreview::Draw(const ColorConfig& scheme, int size) {
    Loom::PixelImage image(size, size);
    Canvas canvas{image};
    const float s = static_cast<float>(size);
    // The layers go from back to front, as each blends over the one before: background, cells,
    // lines, end discs.
    canvas.RoundedRect(0.0f, 0.0f, s - 1.0f, s - 1.0f, s * 0.12f, scheme.backgroundColor);
    const float margin = s * 0.08f;
    // At size 128 the margin is 10.24 and a cell is (128 - 20.48) / 5 = 21.504, which puts the
    // first cell's centre at 20.992.
    const float cell = (s - 2.0f * margin) / CELLS;
    auto centre = [&](const Cell& c) {
        return std::array<float, 2>{margin + (c[0] + 0.5f) * cell, margin + (c[1] + 0.5f) * cell};
    };
    for (int y = 0; y < CELLS; ++y)
        for (int x = 0; x < CELLS; ++x)
            canvas.RoundedRect(margin + x * cell + cell * 0.06f, margin + y * cell + cell * 0.06f,
                               margin + (x + 1) * cell - cell * 0.06f, margin + (y + 1) * cell - cell * 0.06f,
                               cell * 0.18f, scheme.tileForegroundColor);
    for (std::size_t p = 0; p < PATHS.size(); ++p) {
        // A scheme with three colours still draws all the paths; the last two take the fallback
        // colour.
        const Loom::Color color =
            p < scheme.tileDedicatedColors.size() ? scheme.tileDedicatedColors[p] : ColorConfig::FALLBACK_COLOR;
        const auto& path = PATHS[p];
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const auto a = centre(path[i]), b = centre(path[i + 1]);
            canvas.Segment(a[0], a[1], b[0], b[1], cell * 0.17f, color);
        }
        for (const Cell* end : {&path.front(), &path.back()}) {
            const auto c = centre(*end);
            canvas.Segment(c[0], c[1], c[0], c[1], cell * 0.32f, color);
        }
    }
    return image;
}

std::shared_ptr<Loom::UiSprite> SkinPreview::Cached(const std::string& skinID) {
    const auto found = Sprites().find(skinID);
    return found == Sprites().end() ? nullptr : found->second;
}

bool SkinPreview::TakeFrameBudget() {
    static int frame = -1;
    static int drawn = 0;
    // The first call in a new frame resets the count; with PER_FRAME at 2, a third call in that
    // frame is refused.
    if (frame != Loom::Time::frameCount()) {
        frame = Loom::Time::frameCount();
        drawn = 0;
    }
    if (drawn >= PER_FRAME)
        return false;
    ++drawn;
    return true;
}

void SkinPreview::UseSchemes(std::shared_ptr<const ColorConfigContainer> schemes) {
    Schemes() = std::move(schemes);
    // Stored sprites show the old schemes, so they are dropped; a button that holds one keeps it
    // through its shared pointer.
    Sprites().clear();
}

std::shared_ptr<Loom::UiSprite> SkinPreview::Sprite(const std::string& skinID) {
    auto& sprites = Sprites();
    if (auto found = sprites.find(skinID); found != sprites.end())
        return found->second;
    auto& schemes = Schemes();
    // Also true after UseSchemes was given null, which makes the next new preview read the file
    // again.
    if (!schemes) {
        try {
            schemes = std::make_shared<ColorConfigContainer>(
                ColorConfigContainer::ReadFile(Loom::RunFolders::Content() / "skins" / "colorschemes.json"));
        } catch (const std::exception& error) {
            Loom::Log::Error(std::string("[Marketplace] No skin previews: ") + error.what());
            // An empty container is kept after a failed read, so the error is logged once and the
            // file is not read for each skin.
            schemes = std::make_shared<ColorConfigContainer>();
        }
    }
    const std::int32_t index = schemes->IndexOf(skinID);
    // A missing scheme is not stored, so a later call searches for it again.
    if (index < 0)
        return nullptr;
    auto sprite = std::make_shared<Loom::UiSprite>(Draw(schemes->colorConfigs[static_cast<std::size_t>(index)]));
    sprites.emplace(skinID, sprite);
    return sprite;
}

} // namespace Loomkit::Marketplace

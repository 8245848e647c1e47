#pragma once

#include "engine/render/RenderDevice.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace Loom {

// A rectangle of whole pixels: top-left corner and size.
struct PixelArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// What the group picture cache needs from a software renderer. Tests give it a fake.
class GroupPainter {
public:
    virtual ~GroupPainter() = default;
    // Draws the group the ordinary way, each part at `alpha`.
    virtual void DrawFaded(std::uint64_t group, std::span<const RenderVertex> vertices, std::span<const int> indices,
                           std::span<const GeometryBatch> batches, float alpha) = 0;
    // Whether what `texture` shows may change while the quads that draw it stay (an offscreen image).
    virtual bool ChangesByItself(TextureId texture) const = 0;
    // Draws the batches, moved by -`offset`, at full opacity over transparency into `area` of a
    // picture of `width` x `height` pixels (0xAARRGGBB, straight alpha, rows `width` apart) and
    // leaves the rest of the picture as it is.
    virtual void Paint(std::span<std::uint32_t> picture, int width, int height, std::span<const RenderVertex> vertices,
                       std::span<const int> indices, std::span<const GeometryBatch> batches, Vector2 offset,
                       PixelArea area) = 0;
    // Blends the picture, its top-left at (left, top) and every alpha scaled by `opacity` (1..255),
    // into what is drawn into (clipped to it); false when the renderer cannot (nothing is drawn then).
    virtual bool Blend(std::span<const std::uint32_t> picture, int width, int height, int left, int top,
                       std::uint32_t opacity) = 0;
};

// On a software renderer a fading group that comes back unchanged from the frame before (only
// moved, by any amount) is drawn from a picture of it made once at full opacity, faded as a whole:
// a window fading out costs one 1:1 blend of its picture a frame instead of resampling each of its
// images at a new opacity. A group seen for the first time, or whose content changes (a texture
// drawn into, a part growing), is drawn the ordinary way; a few parts changed are drawn again into
// the picture.
class GroupPictureCache {
public:
    explicit GroupPictureCache(GroupPainter& painter) : painter(painter) {}
    GroupPictureCache(const GroupPictureCache&) = delete;
    GroupPictureCache& operator=(const GroupPictureCache&) = delete;

    // Draws a group at `alpha` (below 1); the spans must have passed RenderDevice's group checks.
    void Draw(std::uint64_t group, std::span<const RenderVertex> vertices, std::span<const int> indices,
              std::span<const GeometryBatch> batches, float alpha);
    // A new frame begins: a group not drawn in the frame before has stopped fading (or is gone).
    void BeginFrame();

    // A picture larger than half of this many bytes is not kept.
    void SetBudget(std::size_t bytes) { budget = bytes; }
    // Pictures kept (and their bytes), for tests and measurements.
    std::size_t Count() const;
    std::size_t Bytes() const;

private:
    // What a group drew (per batch its texture and the corners of its triangles, positions relative
    // to `anchor`), to tell whether it comes back unchanged, and its picture once made.
    struct Picture {
        std::vector<TextureId> textures;
        std::vector<std::size_t> counts;
        std::vector<RenderVertex> corners;
        Vector2 anchor;
        std::uint64_t lastFrame = 0;
        // Straight-alpha ARGB8888, `width` x `height`, made with its top-left at (x, y) of the target
        // while the corners' top-left was at `anchor`; empty until the group has come back unchanged.
        std::vector<std::uint32_t> pixels;
        int x = 0, y = 0, width = 0, height = 0;
    };

    GroupPainter& painter;
    std::unordered_map<std::uint64_t, Picture> pictures;
    std::uint64_t frame = 0;
    std::size_t budget = 12u << 20;
};

} // namespace Loom

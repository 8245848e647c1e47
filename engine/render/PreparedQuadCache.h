#pragma once

#include "engine/render/RenderDevice.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>

namespace Loom {

// What the quad cache needs from a software renderer: images it keeps and copies 1:1, and one-off
// pixels drawn through a scratch image. Tests give it a fake.
class QuadPainter {
public:
    // An image made by the painter, freed when it goes.
    class Image {
    public:
        virtual ~Image() = default;
    };
    // Fills w x h pixels, 0xAARRGGBB with straight alpha, rows `pitch` bytes apart.
    using PixelWriter = std::function<void(void* pixels, int pitch)>;

    virtual ~QuadPainter() = default;
    // An image of `rgba` to copy later; nullptr when the renderer cannot make one.
    virtual std::unique_ptr<Image> Prepare(const PixelImage& rgba) = 0;
    // Blends `image` 1:1 with its top-left at (x, y).
    virtual void Copy(const Image& image, int x, int y, int width, int height) = 0;
    // Blends w x h pixels filled by `write` at (x, y), after `flushPending` has drawn what was queued
    // before them; false when the renderer cannot (then nothing is drawn).
    virtual bool DrawOnce(int x, int y, int width, int height, const std::function<void()>& flushPending,
                          const PixelWriter& write) = 0;
    // Draws out whatever queued draw may still read an image, before images are freed.
    virtual void Flush() = 0;
};

// On a software renderer, screen-aligned quads drawn again with the same texture part, size and tint
// as in the frame before (or earlier in the same frame) are drawn from an image prepared at exactly
// that size and tint (kept while it is used, within a memory budget), because software blending of
// tinted, scaled textures costs several times more per pixel than a plain 1:1 blend. A quad seen for
// the first time, or changing every frame as while animated, is resampled once through the scratch
// image: preparing an image that is not drawn again costs more than it saves. (An animation played
// again later meets the same sizes once more, but not in consecutive frames.)
class PreparedQuadCache {
public:
    explicit PreparedQuadCache(QuadPainter& painter) : painter(painter) {}
    PreparedQuadCache(const PreparedQuadCache&) = delete;
    PreparedQuadCache& operator=(const PreparedQuadCache&) = delete;

    // The pixels of a texture, which quads are resampled from; a texture without them is drawn the
    // ordinary way.
    void KeepSource(TextureId texture, PixelImage rgba);
    // The texture is gone: its pixels and every image prepared from it too.
    void Forget(TextureId texture);
    // A new frame begins: a quad last seen before the frame that just ended is forgotten.
    void BeginFrame();
    // Draws one quad of `texture` (four corners) from a prepared or a resampled image when it is
    // screen-aligned with one tint, after `flushPending` has drawn what was queued before it; false
    // when it is not such a quad (or too big to keep), for the caller to draw the ordinary way.
    bool Draw(TextureId texture, const RenderVertex* corners, const std::function<void()>& flushPending);

    void SetBudget(std::size_t bytes) { budget = bytes; }
    std::size_t Budget() const { return budget; }
    std::size_t Bytes() const { return bytes; }
    std::size_t Count() const { return prepared.size(); }
    // Quads drawn the ordinary way that are remembered in case they come back in the next frame:
    // only those of this frame and the one before, so an animation that draws new sizes or tints
    // every frame for minutes keeps no more than two frames' worth.
    std::size_t SeenOnceCount() const { return seenOnce.size(); }

private:
    struct Key {
        TextureId texture;
        std::uint32_t tint;
        int width, height;
        float uv[6];
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const;
    };
    struct Prepared {
        std::unique_ptr<QuadPainter::Image> image;
        std::size_t bytes;
        std::uint64_t lastUse;
    };

    // Least recently used first, down to three quarters of the budget.
    void Evict();

    QuadPainter& painter;
    std::unordered_map<TextureId, PixelImage> sources;
    std::unordered_map<Key, Prepared, KeyHash> prepared;
    // Quads drawn the ordinary way, with the frame they were last seen in.
    std::unordered_map<Key, std::uint64_t, KeyHash> seenOnce;
    std::uint64_t frame = 0;
    std::uint64_t useCounter = 0;
    std::size_t bytes = 0;
    // The main screen's tab slides prepare about 6 MiB of images (with 4 MiB a slide frame takes half
    // as long again); the gallery's fling is as fast with 8 MiB as with 32. A larger budget only keeps
    // the images of finished animations longer, paid for in memory all session.
    std::size_t budget = 12u << 20;
};

} // namespace Loom

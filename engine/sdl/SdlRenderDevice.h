#pragma once

#include "engine/render/RenderDevice.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace Loom {

// The render device over an SDL renderer (accelerated in a window, software on a surface when headless).
// It does not own the renderer; it owns every texture and font it made and frees them before the
// renderer goes.
class SdlRenderDevice final : public RenderDevice {
public:
    SdlRenderDevice(SDL_Renderer* renderer, std::string fontFile);
    ~SdlRenderDevice() override;

    int ScreenWidth() const override;
    int ScreenHeight() const override;
    TextureId CreateTexture(const PixelImage& image) override;
    TextureId LoadPicture(const std::string& path) override;
    TextImage RenderText(std::string_view utf8, int pixelHeight) override;
    TextureId CreateTarget(int width, int height) override;
    void DestroyTexture(TextureId texture) override;
    Vector2 TextureSize(TextureId texture) const override;
    void SetTarget(TextureId target) override;
    void Clear(Color color) override;
    void DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices, std::span<const int> indices) override;
    PixelImage ReadPixels() override;
    void BeginFrame() override;

    // Writes an image as PNG; throws std::runtime_error naming the file when it cannot.
    static void SavePng(const PixelImage& image, const std::string& path);

    // On a software renderer, screen-aligned quads drawn again with the same texture part, size and
    // tint as in the frame before (or earlier in the same frame) are drawn from an image prepared at
    // exactly that size and tint (kept while it is used, within a memory budget), because SDL's
    // software blending of tinted, scaled textures costs several times more per pixel than a plain 1:1
    // blend. A quad seen for the first time, or changing every frame as while animated, is drawn the
    // ordinary way: preparing an image that is not drawn again costs more than it saves. (An animation
    // played again later meets the same sizes once more, but not in consecutive frames.)
    bool PreparesQuads() const { return prepareQuads; }
    void SetPreparedBudget(std::size_t bytes) { preparedBudget = bytes; }
    std::size_t PreparedBytes() const { return preparedBytes; }
    std::size_t PreparedCount() const { return prepared.size(); }
    // Quads drawn the ordinary way that are remembered in case they come back in the next frame:
    // only those of this frame and the one before, so an animation that draws new sizes or tints
    // every frame for minutes keeps no more than two frames' worth.
    std::size_t SeenOnceCount() const { return seenOnce.size(); }

private:
    struct QuadKey {
        TextureId texture;
        std::uint32_t tint;
        int width, height;
        float uv[6];
        bool operator==(const QuadKey&) const = default;
    };
    struct QuadKeyHash {
        std::size_t operator()(const QuadKey& key) const;
    };
    struct Prepared {
        SDL_Texture* texture;
        std::size_t bytes;
        std::uint64_t lastUse;
    };

    TextureId Adopt(SDL_Texture* texture);
    void KeepSource(TextureId id, SDL_Surface* surface);
    // Draws one quad from a prepared image when it is screen-aligned with one tint (after
    // `flushPending` has drawn what was queued before it); false otherwise.
    bool DrawPrepared(TextureId texture, const RenderVertex* corners, const std::function<void()>& flushPending);
    // Draws one quad of w x h pixels at (x, y) through the scratch image (after `flushPending`):
    // `write` fills its pixels (ARGB8888, rows `pitch` bytes apart).
    bool DrawOnce(int x, int y, int w, int h, const std::function<void()>& flushPending,
                  const std::function<void(void*, int)>& write);
    // Fills one quad as a rectangle without blending when it is screen-aligned and of one opaque
    // colour (after `flushPending`); false otherwise.
    bool FillOpaque(const RenderVertex* corners, const std::function<void()>& flushPending);
    void Evict();
    SDL_Texture* Find(TextureId id) const;
    TTF_Font* Font(int pixelHeight);

    SDL_Renderer* renderer;
    std::string fontFile;
    std::unordered_map<TextureId, SDL_Texture*> textures;
    std::map<int, TTF_Font*> fonts;
    TextureId nextId = 1;
    TextureId target = 0;

    bool prepareQuads = false;
    std::unordered_map<TextureId, PixelImage> sources;
    std::unordered_map<QuadKey, Prepared, QuadKeyHash> prepared;
    // Quads drawn the ordinary way, with the frame they were last seen in.
    std::unordered_map<QuadKey, std::uint64_t, QuadKeyHash> seenOnce;
    std::uint64_t frame = 0;
    // Where quads drawn only once are resampled before they are copied 1:1 (streaming, so SDL's
    // software renderer lends its pixels to write in place).
    SDL_Texture* scratch = nullptr;
    int scratchWidth = 0, scratchHeight = 0;
    std::size_t preparedBytes = 0;
    // The main screen's tab slides prepare about 6 MiB of images (with 4 MiB a slide frame takes half
    // as long again); the gallery's fling is as fast with 8 MiB as with 32. A larger budget only keeps
    // the images of finished animations longer, paid for in memory all session.
    std::size_t preparedBudget = 12u << 20;
    std::uint64_t useCounter = 0;
};

} // namespace Loom

#pragma once

#include "engine/render/RenderDevice.h"

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Rect;
typedef struct _TTF_Font TTF_Font;

namespace Loom {

// The render device over an SDL renderer (accelerated in a window, software on a surface when headless).
// It does not own the renderer; it owns every texture and font it made and frees them before the
// renderer goes.
class SdlRenderDevice final : public RenderDevice {
public:
    // `screen`, when given, is the surface a software renderer draws the screen into (it must outlive
    // the device): translucent pictures and rectangles are then blended into it directly, several
    // times faster than through SDL's blending.
    SdlRenderDevice(SDL_Renderer* renderer, std::string fontFile, SDL_Surface* screen = nullptr);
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
    // On a software renderer a group that comes back unchanged from the frame before (only moved, by
    // any amount) is drawn from a picture of it made once at full opacity, faded as a whole: a window
    // fading out costs one 1:1 blend of its picture a frame instead of resampling each of its images
    // at a new opacity. A group seen for the first time, or whose content changes (a texture drawn
    // into, a part growing), is drawn the ordinary way.
    void DrawGroup(std::uint64_t group, std::span<const RenderVertex> vertices, std::span<const int> indices,
                   std::span<const GeometryBatch> batches, float alpha) override;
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
    // Pictures of groups kept (and their bytes), for tests and measurements.
    std::size_t GroupPictureCount() const;
    std::size_t GroupPictureBytes() const;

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

    // What a group drew (per batch its texture and the corners of its triangles, positions relative
    // to `anchor`), to tell whether it comes back unchanged, and its picture once made.
    struct GroupPicture {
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

    TextureId Adopt(SDL_Texture* texture);
    // Draws the batches, moved by -`offset`, into `area` of the picture (which has its size and
    // pixels), at full opacity.
    void DrawIntoPicture(GroupPicture& picture, std::span<const RenderVertex> vertices, std::span<const int> indices,
                         std::span<const GeometryBatch> batches, Vector2 offset, const SDL_Rect& area);
    void KeepSource(TextureId id, SDL_Surface* surface);
    // Draws one quad from a prepared image when it is screen-aligned with one tint (after
    // `flushPending` has drawn what was queued before it); false otherwise.
    bool DrawPrepared(TextureId texture, const RenderVertex* corners, const std::function<void()>& flushPending);
    // Makes `texture` (ARGB8888, `width` x `height`) at least w x h and the screen's size; false when
    // SDL cannot.
    bool Grow(SDL_Texture*& texture, int& width, int& height, int w, int h, int access);
    // Draws one quad of w x h pixels at (x, y) through the scratch image (after `flushPending`):
    // `write` fills its pixels (ARGB8888, rows `pitch` bytes apart).
    bool DrawOnce(int x, int y, int w, int h, const std::function<void()>& flushPending,
                  const std::function<void(void*, int)>& write);
    // Fills one quad as a rectangle without blending when it is screen-aligned and of one opaque
    // colour (after `flushPending`); false otherwise.
    bool FillOpaque(const RenderVertex* corners, const std::function<void()>& flushPending);
    // Blends one quad of one translucent colour into the screen surface when it is screen-aligned and
    // the screen is the target (after `flushPending`); false otherwise.
    bool FillTranslucent(const RenderVertex* corners, const std::function<void()>& flushPending);
    // The screen surface to blend into directly, after SDL has drawn what it has queued; nullptr when
    // the target is not the screen or there is no such surface.
    SDL_Surface* DirectScreen();
    void Evict();
    SDL_Texture* Find(TextureId id) const;
    TTF_Font* Font(int pixelHeight);

    SDL_Renderer* renderer;
    std::string fontFile;
    SDL_Surface* screen = nullptr;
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
    std::unordered_map<std::uint64_t, GroupPicture> groupPictures;
    // Textures made by CreateTarget: what they show changes without any change to the quads drawing them.
    std::unordered_set<TextureId> targets;
    // Where group pictures are drawn before they are read back (grown, never shrunk).
    SDL_Texture* groupTarget = nullptr;
    // Drawing into a group's picture (the screen is not the target meanwhile).
    bool intoPicture = false;
    int groupTargetWidth = 0, groupTargetHeight = 0;
    // The main screen's tab slides prepare about 6 MiB of images (with 4 MiB a slide frame takes half
    // as long again); the gallery's fling is as fast with 8 MiB as with 32. A larger budget only keeps
    // the images of finished animations longer, paid for in memory all session.
    std::size_t preparedBudget = 12u << 20;
    std::uint64_t useCounter = 0;
};

} // namespace Loom

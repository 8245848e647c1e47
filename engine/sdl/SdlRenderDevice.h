#pragma once

#include "engine/render/GroupPictureCache.h"
#include "engine/render/PreparedQuadCache.h"
#include "engine/render/RenderDevice.h"
#include "engine/sdl/SdlOwners.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Loom {

// The render device over an SDL renderer (accelerated in a window, software on a surface when headless).
// It does not own the renderer; it owns every texture and font it made and frees them before the
// renderer goes.
class SdlRenderDevice final : public RenderDevice, private QuadPainter, private GroupPainter {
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
    // On a software renderer a fading group is drawn through the group picture cache.
    void DrawGroup(std::uint64_t group, std::span<const RenderVertex> vertices, std::span<const int> indices,
                   std::span<const GeometryBatch> batches, float alpha) override;
    PixelImage ReadPixels() override;
    void BeginFrame() override;

    // Writes an image as PNG; throws std::runtime_error naming the file when it cannot.
    static void SavePng(const PixelImage& image, const std::string& path);

    // On a software renderer quads drawn again the same way are drawn from prepared images (see
    // PreparedQuadCache) and fading groups from pictures of them (see GroupPictureCache).
    bool PreparesQuads() const { return prepareQuads; }
    // The memory the prepared images may take; a group picture may take half of it.
    void SetPreparedBudget(std::size_t bytes);
    std::size_t PreparedBytes() const { return quads.Bytes(); }
    std::size_t PreparedCount() const { return quads.Count(); }
    std::size_t SeenOnceCount() const { return quads.SeenOnceCount(); }
    std::size_t GroupPictureCount() const { return groups.Count(); }
    std::size_t GroupPictureBytes() const { return groups.Bytes(); }

private:
    // The caches' drawing on SDL's software renderer.
    std::unique_ptr<Image> Prepare(const PixelImage& rgba) override;
    void Copy(const Image& image, int x, int y, int width, int height) override;
    bool DrawOnce(int x, int y, int width, int height, const std::function<void()>& flushPending,
                  const PixelWriter& write) override;
    void Flush() override;
    void DrawFaded(std::uint64_t group, std::span<const RenderVertex> vertices, std::span<const int> indices,
                   std::span<const GeometryBatch> batches, float alpha) override;
    bool ChangesByItself(TextureId texture) const override;
    void Paint(std::span<std::uint32_t> picture, int width, int height, std::span<const RenderVertex> vertices,
               std::span<const int> indices, std::span<const GeometryBatch> batches, Vector2 offset,
               PixelArea area) override;
    bool Blend(std::span<const std::uint32_t> picture, int width, int height, int left, int top,
               std::uint32_t opacity) override;

    TextureId Adopt(SdlTexturePtr texture);
    void KeepSource(TextureId id, SDL_Surface* surface);
    // Makes `texture` (ARGB8888, `width` x `height`) at least w x h and the screen's size; false when
    // SDL cannot.
    bool Grow(SdlTexturePtr& texture, int& width, int& height, int w, int h, int access);
    // Fills one quad as a rectangle without blending when it is screen-aligned and of one opaque
    // colour (after `flushPending`); false otherwise.
    bool FillOpaque(const RenderVertex* corners, const std::function<void()>& flushPending);
    // Blends one quad of one translucent colour into the screen surface when it is screen-aligned and
    // the screen is the target (after `flushPending`); false otherwise.
    bool FillTranslucent(const RenderVertex* corners, const std::function<void()>& flushPending);
    // The screen surface to blend into directly, after SDL has drawn what it has queued; nullptr when
    // the target is not the screen or there is no such surface.
    SDL_Surface* DirectScreen();
    SDL_Texture* Find(TextureId id) const;
    // The size of what is drawn into.
    void TargetSize(int& width, int& height) const;
    TTF_Font* Font(int pixelHeight);

    SDL_Renderer* renderer;
    std::string fontFile;
    SDL_Surface* screen = nullptr;
    std::unordered_map<TextureId, SdlTexturePtr> textures;
    std::map<int, TtfFontPtr> fonts;
    TextureId nextId = 1;
    TextureId target = 0;
    // Textures made by CreateTarget: what they show changes without any change to the quads drawing them.
    std::unordered_set<TextureId> targets;

    bool prepareQuads = false;
    PreparedQuadCache quads{*this};
    GroupPictureCache groups{*this};
    // Where quads drawn only once are resampled before they are copied 1:1 (streaming, so SDL's
    // software renderer lends its pixels to write in place).
    SdlTexturePtr scratch;
    int scratchWidth = 0, scratchHeight = 0;
    // Where group pictures are drawn before they are read back (grown, never shrunk).
    SdlTexturePtr groupTarget;
    int groupTargetWidth = 0, groupTargetHeight = 0;
    // Drawing into a group's picture (the screen is not the target meanwhile).
    bool intoPicture = false;
};

} // namespace Loom

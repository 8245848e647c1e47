#pragma once

#include "engine/render/RenderDevice.h"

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

    // Writes an image as PNG; throws std::runtime_error naming the file when it cannot.
    static void SavePng(const PixelImage& image, const std::string& path);

private:
    TextureId Adopt(SDL_Texture* texture);
    SDL_Texture* Find(TextureId id) const;
    TTF_Font* Font(int pixelHeight);

    SDL_Renderer* renderer;
    std::string fontFile;
    std::unordered_map<TextureId, SDL_Texture*> textures;
    std::map<int, TTF_Font*> fonts;
    TextureId nextId = 1;
    TextureId target = 0;
};

} // namespace Loom

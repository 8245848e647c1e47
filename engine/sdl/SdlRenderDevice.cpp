#include "engine/sdl/SdlRenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Loom {

namespace {

std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::string fontFile)
    : renderer(renderer), fontFile(std::move(fontFile)) {
    if (renderer == nullptr)
        throw std::invalid_argument("SdlRenderDevice: no renderer");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SdlRenderDevice::~SdlRenderDevice() {
    SDL_SetRenderTarget(renderer, nullptr);
    for (auto& [id, texture] : textures)
        SDL_DestroyTexture(texture);
    for (auto& [size, font] : fonts)
        TTF_CloseFont(font);
}

int SdlRenderDevice::ScreenWidth() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderDevice::ScreenHeight() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

TextureId SdlRenderDevice::Adopt(SDL_Texture* texture) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const TextureId id = nextId++;
    textures.emplace(id, texture);
    return id;
}

SDL_Texture* SdlRenderDevice::Find(TextureId id) const {
    const auto it = textures.find(id);
    if (it == textures.end())
        throw std::out_of_range("SdlRenderDevice: unknown texture " + std::to_string(id));
    return it->second;
}

TextureId SdlRenderDevice::CreateTexture(const PixelImage& image) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height);
    if (texture == nullptr)
        throw SdlError("SDL_CreateTexture");
    SDL_UpdateTexture(texture, nullptr, image.rgba.data(), image.width * 4);
    return Adopt(texture);
}

TextureId SdlRenderDevice::LoadPicture(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr)
        throw std::runtime_error("Cannot load picture '" + path + "': " + IMG_GetError());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (texture == nullptr)
        throw SdlError("Cannot load picture '" + path + "'");
    return Adopt(texture);
}

TTF_Font* SdlRenderDevice::Font(int pixelHeight) {
    const auto it = fonts.find(pixelHeight);
    if (it != fonts.end())
        return it->second;
    // Point size equals pixel size at 72 dpi; the font's own line height is a little larger than its
    // em size, so the point size is scaled to make one line exactly `pixelHeight` high.
    TTF_Font* probe = TTF_OpenFont(fontFile.c_str(), 100);
    if (probe == nullptr)
        throw std::runtime_error("Cannot open font '" + fontFile + "': " + TTF_GetError());
    const float lineOf100 = static_cast<float>(TTF_FontHeight(probe));
    TTF_CloseFont(probe);
    const int points = std::max(1, static_cast<int>(pixelHeight * 100.0f / lineOf100 + 0.5f));
    TTF_Font* font = TTF_OpenFont(fontFile.c_str(), points);
    if (font == nullptr)
        throw std::runtime_error("Cannot open font '" + fontFile + "': " + TTF_GetError());
    fonts.emplace(pixelHeight, font);
    return font;
}

TextImage SdlRenderDevice::RenderText(std::string_view utf8, int pixelHeight) {
    if (pixelHeight <= 0)
        throw std::invalid_argument("SdlRenderDevice::RenderText: pixel height must be positive");
    if (utf8.empty())
        return {};
    const std::string text(utf8);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(Font(pixelHeight), text.c_str(), {255, 255, 255, 255}, 0);
    if (surface == nullptr)
        throw std::runtime_error(std::string("TTF_RenderUTF8_Blended_Wrapped: ") + TTF_GetError());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    const TextImage result{texture ? Adopt(texture) : 0, surface->w, surface->h};
    SDL_FreeSurface(surface);
    if (texture == nullptr)
        throw SdlError("SDL_CreateTextureFromSurface");
    return result;
}

TextureId SdlRenderDevice::CreateTarget(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("SdlRenderDevice::CreateTarget: the size must be positive");
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr)
        throw SdlError("SDL_CreateTexture (target)");
    return Adopt(texture);
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    const auto it = textures.find(id);
    if (it == textures.end())
        return;
    if (target == id)
        SetTarget(0);
    SDL_DestroyTexture(it->second);
    textures.erase(it);
}

Vector2 SdlRenderDevice::TextureSize(TextureId id) const {
    int w = 0, h = 0;
    SDL_QueryTexture(Find(id), nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::SetTarget(TextureId id) {
    if (SDL_SetRenderTarget(renderer, id == 0 ? nullptr : Find(id)) != 0)
        throw SdlError("SDL_SetRenderTarget");
    target = id;
}

void SdlRenderDevice::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    SDL_RenderClear(renderer);
}

void SdlRenderDevice::DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty() || indices.empty())
        return;
    thread_local std::vector<SDL_Vertex> converted;
    converted.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const RenderVertex& v = vertices[i];
        converted[i] = {
            {v.position.x, v.position.y},
            {Color::ToByte(v.color.r), Color::ToByte(v.color.g), Color::ToByte(v.color.b), Color::ToByte(v.color.a)},
            {v.uv.x, v.uv.y}};
    }
    if (SDL_RenderGeometry(renderer, texture == 0 ? nullptr : Find(texture), converted.data(),
                           static_cast<int>(converted.size()), indices.data(), static_cast<int>(indices.size())) != 0)
        throw SdlError("SDL_RenderGeometry");
}

PixelImage SdlRenderDevice::ReadPixels() {
    int w = 0, h = 0;
    if (target == 0)
        SDL_GetRendererOutputSize(renderer, &w, &h);
    else
        SDL_QueryTexture(Find(target), nullptr, nullptr, &w, &h);
    PixelImage image(w, h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0)
        throw SdlError("SDL_RenderReadPixels");
    return image;
}

void SdlRenderDevice::SavePng(const PixelImage& image, const std::string& path) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                           image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr)
        throw SdlError("SDL_CreateRGBSurfaceWithFormatFrom");
    const int result = IMG_SavePNG(surface, path.c_str());
    SDL_FreeSurface(surface);
    if (result != 0)
        throw std::runtime_error("Cannot write screenshot '" + path + "': " + IMG_GetError());
}

} // namespace Loom

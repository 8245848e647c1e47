#include "engine/sdl/SdlRenderDevice.h"

#include "engine/render/PixelBlend.h"
#include "engine/render/QuadResample.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Loom {

namespace {

std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// A quad whose corners all sit on the corners of its bounding rectangle (within rounding): the
// corners that show the texture's top-left, top-right and bottom-left, and the rectangle in whole pixels.
struct AlignedQuad {
    const RenderVertex *topLeft, *topRight, *bottomLeft;
    int x, y, width, height;
};

std::optional<AlignedQuad> Align(const RenderVertex* c) {
    float xMin = c[0].position.x, xMax = xMin, yMin = c[0].position.y, yMax = yMin;
    for (int i = 1; i < 4; ++i) {
        xMin = std::min(xMin, c[i].position.x);
        xMax = std::max(xMax, c[i].position.x);
        yMin = std::min(yMin, c[i].position.y);
        yMax = std::max(yMax, c[i].position.y);
    }
    constexpr float EPS = 0.01f;
    AlignedQuad quad{nullptr, nullptr, nullptr, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const bool left = std::abs(c[i].position.x - xMin) < EPS, right = std::abs(c[i].position.x - xMax) < EPS;
        const bool top = std::abs(c[i].position.y - yMin) < EPS, bottom = std::abs(c[i].position.y - yMax) < EPS;
        if (!(left || right) || !(top || bottom))
            return std::nullopt;
        if (left && top)
            quad.topLeft = &c[i];
        else if (right && top)
            quad.topRight = &c[i];
        else if (left && bottom)
            quad.bottomLeft = &c[i];
    }
    if (!quad.topLeft || !quad.topRight || !quad.bottomLeft)
        return std::nullopt;
    quad.x = static_cast<int>(std::lround(xMin));
    quad.y = static_cast<int>(std::lround(yMin));
    quad.width = static_cast<int>(std::lround(xMax)) - quad.x;
    quad.height = static_cast<int>(std::lround(yMax)) - quad.y;
    return quad;
}

} // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, std::string fontFile, SDL_Surface* screenSurface)
    : renderer(renderer), fontFile(std::move(fontFile)) {
    if (renderer == nullptr)
        throw std::invalid_argument("SdlRenderDevice: no renderer");
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    prepareQuads = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    if (prepareQuads && screenSurface != nullptr && screenSurface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        !SDL_MUSTLOCK(screenSurface))
        screen = screenSurface;
}

SDL_Surface* SdlRenderDevice::DirectScreen() {
    if (screen == nullptr || target != 0 || intoPicture)
        return nullptr;
    // SDL has queued draws that come before.
    SDL_RenderFlush(renderer);
    return screen;
}

SdlRenderDevice::~SdlRenderDevice() {
    SDL_SetRenderTarget(renderer, nullptr);
    if (scratch != nullptr)
        SDL_DestroyTexture(scratch);
    if (groupTarget != nullptr)
        SDL_DestroyTexture(groupTarget);
    for (auto& [key, entry] : prepared)
        SDL_DestroyTexture(entry.texture);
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
    const TextureId id = Adopt(texture);
    if (prepareQuads)
        sources.emplace(id, image);
    return id;
}

void SdlRenderDevice::KeepSource(TextureId id, SDL_Surface* surface) {
    if (!prepareQuads)
        return;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr)
        return; // drawn the ordinary way
    PixelImage image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
    sources.emplace(id, std::move(image));
}

TextureId SdlRenderDevice::LoadPicture(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr)
        throw std::runtime_error("Cannot load picture '" + path + "': " + IMG_GetError());
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (texture == nullptr) {
        SDL_FreeSurface(surface);
        throw SdlError("Cannot load picture '" + path + "'");
    }
    const TextureId id = Adopt(texture);
    KeepSource(id, surface);
    SDL_FreeSurface(surface);
    return id;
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
    if (texture)
        KeepSource(result.texture, surface);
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
    const TextureId id = Adopt(texture);
    targets.insert(id);
    return id;
}

void SdlRenderDevice::BeginFrame() {
    ++frame;
    // A quad last seen before the frame just ended is drawn the ordinary way should it come back,
    // so remembering it any longer serves nothing.
    std::erase_if(seenOnce, [this](const auto& entry) { return entry.second + 1 < frame; });
    // A group not drawn in the frame before has stopped fading (or is gone).
    std::erase_if(groupPictures, [this](const auto& entry) { return entry.second.lastFrame + 1 < frame; });
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    const auto it = textures.find(id);
    if (it == textures.end())
        return;
    if (target == id)
        SetTarget(0);
    SDL_DestroyTexture(it->second);
    textures.erase(it);
    targets.erase(id);
    if (sources.erase(id)) {
        std::erase_if(seenOnce, [id](const auto& entry) { return entry.first.texture == id; });
        for (auto p = prepared.begin(); p != prepared.end();) {
            if (p->first.texture == id) {
                preparedBytes -= p->second.bytes;
                SDL_DestroyTexture(p->second.texture);
                p = prepared.erase(p);
            } else {
                ++p;
            }
        }
    }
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

std::size_t SdlRenderDevice::QuadKeyHash::operator()(const QuadKey& key) const {
    std::size_t h = std::hash<std::uint64_t>{}(std::uint64_t{key.texture} << 32 | key.tint);
    const auto mix = [&h](std::uint64_t v) {
        h ^= std::hash<std::uint64_t>{}(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    };
    mix(static_cast<std::uint64_t>(key.width) << 32 | static_cast<std::uint32_t>(key.height));
    for (float f : key.uv)
        mix(std::bit_cast<std::uint32_t>(f));
    return h;
}

bool SdlRenderDevice::DrawPrepared(TextureId texture, const RenderVertex* c,
                                   const std::function<void()>& flushPending) {
    const auto source = sources.find(texture);
    if (source == sources.end())
        return false;
    if (!(c[0].color == c[1].color && c[0].color == c[2].color && c[0].color == c[3].color))
        return false;
    const std::optional<AlignedQuad> aligned = Align(c);
    if (!aligned)
        return false;
    const RenderVertex *topLeft = aligned->topLeft, *topRight = aligned->topRight, *bottomLeft = aligned->bottomLeft;
    const int x0 = aligned->x, y0 = aligned->y, w = aligned->width, h = aligned->height;
    if (w <= 0 || h <= 0)
        return true; // nothing to draw
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 > preparedBudget / 4)
        return false; // too big to keep; drawn the ordinary way
    const Color tint = c[0].color;
    const QuadKey key{
        texture,
        std::uint32_t{Color::ToByte(tint.r)} << 24 | std::uint32_t{Color::ToByte(tint.g)} << 16 |
            std::uint32_t{Color::ToByte(tint.b)} << 8 | Color::ToByte(tint.a),
        w,
        h,
        {topLeft->uv.x, topLeft->uv.y, topRight->uv.x, topRight->uv.y, bottomLeft->uv.x, bottomLeft->uv.y}};
    auto it = prepared.find(key);
    if (it == prepared.end()) {
        const Color byteTint =
            Color::FromRGBA8(key.tint >> 24, key.tint >> 16 & 255, key.tint >> 8 & 255, key.tint & 255);
        // Only quads that come back in the next frame are worth keeping; the others are drawn once
        // through the scratch image, resampled the same way, so a quad looks the same either way.
        const auto [seen, isNew] = seenOnce.try_emplace(key, frame);
        if (isNew || seen->second + 1 < frame) {
            seen->second = frame;
            if (const auto uniform = UniformPart(source->second, topLeft->uv, topRight->uv, bottomLeft->uv)) {
                // One colour all over (a stretched middle): filled, not resampled.
                const std::uint32_t a = Color::ToByte((*uniform)[3] / 255.0f * byteTint.a);
                const std::uint32_t pixel = a << 24 |
                                            std::uint32_t{Color::ToByte((*uniform)[0] / 255.0f * byteTint.r)} << 16 |
                                            std::uint32_t{Color::ToByte((*uniform)[1] / 255.0f * byteTint.g)} << 8 |
                                            Color::ToByte((*uniform)[2] / 255.0f * byteTint.b);
                if (a == 0)
                    return true;
                return DrawOnce(x0, y0, w, h, flushPending, [&](void* pixels, int pitch) {
                    for (int y = 0; y < h; ++y)
                        std::fill_n(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                                     static_cast<std::ptrdiff_t>(y) * pitch),
                                    w, pixel);
                });
            }
            const PixelImage image =
                ResampleTinted(source->second, topLeft->uv, topRight->uv, bottomLeft->uv, w, h, byteTint);
            return DrawOnce(x0, y0, w, h, flushPending, [&](void* pixels, int pitch) {
                SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888,
                                  pixels, pitch);
            });
        }
        seenOnce.erase(seen);
        const PixelImage image =
            ResampleTinted(source->second, topLeft->uv, topRight->uv, bottomLeft->uv, w, h, byteTint);
        SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (made == nullptr)
            return false;
        thread_local std::vector<std::uint8_t> argb;
        argb.resize(image.rgba.size());
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                          w * 4);
        SDL_UpdateTexture(made, nullptr, argb.data(), w * 4);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        it = prepared.emplace(key, Prepared{made, image.rgba.size(), 0}).first;
        preparedBytes += image.rgba.size();
    }
    it->second.lastUse = ++useCounter;
    const SDL_Rect dst{x0, y0, w, h};
    flushPending();
    if (SDL_RenderCopy(renderer, it->second.texture, nullptr, &dst) != 0)
        throw SdlError("SDL_RenderCopy");
    if (preparedBytes > preparedBudget)
        Evict();
    return true;
}

bool SdlRenderDevice::Grow(SDL_Texture*& texture, int& width, int& height, int w, int h, int access) {
    if (texture != nullptr && w <= width && h <= height)
        return true;
    // Grown to what is asked (at least the screen), never shrunk.
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
    const int newW = std::max({w, width, screenW}), newH = std::max({h, height, screenH});
    SDL_Texture* made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, newW, newH);
    if (made == nullptr)
        return false;
    SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
    if (texture != nullptr) {
        SDL_RenderFlush(renderer); // queued draws may still read it
        SDL_DestroyTexture(texture);
    }
    texture = made;
    width = newW;
    height = newH;
    return true;
}

bool SdlRenderDevice::DrawOnce(int x, int y, int w, int h, const std::function<void()>& flushPending,
                               const std::function<void(void*, int)>& write) {
    if (!Grow(scratch, scratchWidth, scratchHeight, w, h, SDL_TEXTUREACCESS_STREAMING))
        return false;
    flushPending();
    // Locking draws out whatever queued draw still reads the scratch image.
    const SDL_Rect part{0, 0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch, &part, &pixels, &pitch) != 0)
        return false;
    write(pixels, pitch);
    SDL_UnlockTexture(scratch);
    const SDL_Rect dst{x, y, w, h};
    if (SDL_RenderCopy(renderer, scratch, &part, &dst) != 0)
        throw SdlError("SDL_RenderCopy");
    return true;
}

bool SdlRenderDevice::FillOpaque(const RenderVertex* c, const std::function<void()>& flushPending) {
    const Color colour = c[0].color;
    if (!(colour == c[1].color && colour == c[2].color && colour == c[3].color) || Color::ToByte(colour.a) != 255)
        return false;
    const std::optional<AlignedQuad> aligned = Align(c);
    if (!aligned)
        return false;
    if (aligned->width <= 0 || aligned->height <= 0)
        return true;
    flushPending();
    const SDL_Rect rect{aligned->x, aligned->y, aligned->width, aligned->height};
    SDL_SetRenderDrawColor(renderer, Color::ToByte(colour.r), Color::ToByte(colour.g), Color::ToByte(colour.b), 255);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    const int filled = SDL_RenderFillRect(renderer, &rect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (filled != 0)
        throw SdlError("SDL_RenderFillRect");
    return true;
}

bool SdlRenderDevice::FillTranslucent(const RenderVertex* c, const std::function<void()>& flushPending) {
    const Color colour = c[0].color;
    if (screen == nullptr || target != 0 || intoPicture ||
        !(colour == c[1].color && colour == c[2].color && colour == c[3].color))
        return false;
    const std::optional<AlignedQuad> aligned = Align(c);
    if (!aligned)
        return false;
    const std::uint32_t a = Color::ToByte(colour.a);
    const int x0 = std::max(aligned->x, 0), y0 = std::max(aligned->y, 0);
    const int x1 = std::min(aligned->x + aligned->width, screen->w),
              y1 = std::min(aligned->y + aligned->height, screen->h);
    if (a == 0 || x1 <= x0 || y1 <= y0)
        return true;
    flushPending();
    SDL_Surface* direct = DirectScreen();
    const std::uint32_t pixel = a << 24 | std::uint32_t{Color::ToByte(colour.r)} << 16 |
                                std::uint32_t{Color::ToByte(colour.g)} << 8 | Color::ToByte(colour.b);
    for (int row = y0; row < y1; ++row) {
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(direct->pixels) +
                                                    static_cast<std::ptrdiff_t>(row) * direct->pitch) +
                   x0;
        BlendRowColour(to, x1 - x0, pixel);
    }
    return true;
}

void SdlRenderDevice::Evict() {
    // Least recently used first, down to three quarters of the budget. SDL has queued draws that may
    // still read the images, so they are drawn out before any is freed.
    SDL_RenderFlush(renderer);
    std::vector<std::pair<std::uint64_t, QuadKey>> order;
    order.reserve(prepared.size());
    for (const auto& [key, entry] : prepared)
        order.emplace_back(entry.lastUse, key);
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [use, key] : order) {
        if (preparedBytes <= preparedBudget / 4 * 3)
            break;
        const auto it = prepared.find(key);
        preparedBytes -= it->second.bytes;
        SDL_DestroyTexture(it->second.texture);
        prepared.erase(it);
    }
}

void SdlRenderDevice::DrawGeometry(TextureId texture, std::span<const RenderVertex> vertices,
                                   std::span<const int> indices) {
    if (vertices.empty() || indices.empty())
        return;
    thread_local std::vector<SDL_Vertex> converted;
    thread_local std::vector<int> pendingIndices;
    converted.clear();
    pendingIndices.clear();
    const auto convert = [](const RenderVertex& v) {
        return SDL_Vertex{
            {v.position.x, v.position.y},
            {Color::ToByte(v.color.r), Color::ToByte(v.color.g), Color::ToByte(v.color.b), Color::ToByte(v.color.a)},
            {v.uv.x, v.uv.y}};
    };
    SDL_Texture* sdlTexture = texture == 0 ? nullptr : Find(texture);
    const std::function<void()> flush = [&] {
        if (pendingIndices.empty())
            return;
        // Plain colour that is opaque everywhere blends to exactly itself, so it is written without
        // blending: SDL's software renderer then fills rectangles at memory speed instead of blending
        // every pixel (a full-screen backdrop cost about a millisecond a frame).
        const bool opaqueColour =
            sdlTexture == nullptr &&
            std::all_of(converted.begin(), converted.end(), [](const SDL_Vertex& v) { return v.color.a == 255; });
        if (opaqueColour)
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        const int drawn = SDL_RenderGeometry(renderer, sdlTexture, converted.data(), static_cast<int>(converted.size()),
                                             pendingIndices.data(), static_cast<int>(pendingIndices.size()));
        if (opaqueColour)
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        if (drawn != 0)
            throw SdlError("SDL_RenderGeometry");
        converted.clear();
        pendingIndices.clear();
    };
    const auto queue = [&](int index) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            throw std::out_of_range("SdlRenderDevice::DrawGeometry: vertex index out of range");
        pendingIndices.push_back(static_cast<int>(converted.size()));
        converted.push_back(convert(vertices[static_cast<std::size_t>(index)]));
    };
    std::size_t i = 0;
    if (prepareQuads && texture == 0) {
        // Opaque plain rectangles (backgrounds, often the whole screen) are filled as rectangles
        // without blending, at memory speed; as triangles SDL tests every pixel of their bounding
        // boxes. (SDL's own rectangle detection in geometry fills with blending, which is slower still.)
        for (; i + 6 <= indices.size(); i += 6) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2], d = indices[i + 5];
            const bool quad = indices[i + 3] == a && indices[i + 4] == c && a >= 0 && b >= 0 && c >= 0 && d >= 0 &&
                              static_cast<std::size_t>(std::max({a, b, c, d})) < vertices.size();
            if (quad) {
                const RenderVertex corners[4] = {vertices[a], vertices[b], vertices[c], vertices[d]};
                if (FillOpaque(corners, flush) || FillTranslucent(corners, flush))
                    continue;
            }
            for (std::size_t k = i; k < i + 6; ++k)
                queue(indices[k]);
        }
    }
    if (prepareQuads && texture != 0) {
        // Quads come as (a, b, c), (a, c, d).
        for (; i + 6 <= indices.size(); i += 6) {
            const int a = indices[i], b = indices[i + 1], c = indices[i + 2], d = indices[i + 5];
            const bool quad = indices[i + 3] == a && indices[i + 4] == c && a >= 0 && b >= 0 && c >= 0 && d >= 0 &&
                              static_cast<std::size_t>(std::max({a, b, c, d})) < vertices.size();
            if (quad) {
                const RenderVertex corners[4] = {vertices[a], vertices[b], vertices[c], vertices[d]};
                if (DrawPrepared(texture, corners, flush))
                    continue;
            }
            if (quad) {
                // Shared corners keep the quad recognisable as a rectangle to SDL's software renderer.
                const int base = static_cast<int>(converted.size());
                for (const int v : {a, b, c, d})
                    converted.push_back(convert(vertices[static_cast<std::size_t>(v)]));
                for (const int k : {0, 1, 2, 0, 2, 3})
                    pendingIndices.push_back(base + k);
                continue;
            }
            for (std::size_t k = i; k < i + 6; ++k)
                queue(indices[k]);
        }
    }
    for (; i < indices.size(); ++i)
        queue(indices[i]);
    flush();
}

std::size_t SdlRenderDevice::GroupPictureCount() const {
    return static_cast<std::size_t>(std::count_if(groupPictures.begin(), groupPictures.end(),
                                                  [](const auto& entry) { return !entry.second.pixels.empty(); }));
}

std::size_t SdlRenderDevice::GroupPictureBytes() const {
    std::size_t bytes = 0;
    for (const auto& [key, picture] : groupPictures)
        bytes += picture.pixels.size() * sizeof(std::uint32_t);
    return bytes;
}

void SdlRenderDevice::DrawGroup(std::uint64_t group, std::span<const RenderVertex> vertices,
                                std::span<const int> indices, std::span<const GeometryBatch> batches, float alpha) {
    CheckGroup(vertices, indices, batches, alpha);
    if (!prepareQuads || alpha >= 1.0f) {
        RenderDevice::DrawGroup(group, vertices, indices, batches, alpha);
        return;
    }
    if (Color::ToByte(alpha) == 0)
        return;
    // What the group draws now, positions relative to its top-left.
    thread_local std::vector<TextureId> textures;
    thread_local std::vector<std::size_t> counts;
    thread_local std::vector<RenderVertex> corners;
    textures.clear();
    counts.clear();
    corners.clear();
    float xMin = INFINITY, yMin = INFINITY, xMax = -INFINITY, yMax = -INFINITY;
    for (const GeometryBatch& batch : batches) {
        if (batch.indexCount == 0)
            continue;
        if (targets.contains(batch.texture)) {
            // What it shows may change while the quads stay: never kept.
            groupPictures.erase(group);
            RenderDevice::DrawGroup(group, vertices, indices, batches, alpha);
            return;
        }
        textures.push_back(batch.texture);
        counts.push_back(batch.indexCount);
        for (std::size_t i = batch.firstIndex; i < batch.firstIndex + batch.indexCount; ++i) {
            const RenderVertex& v = vertices[static_cast<std::size_t>(indices[i])];
            corners.push_back(v);
            xMin = std::min(xMin, v.position.x);
            yMin = std::min(yMin, v.position.y);
            xMax = std::max(xMax, v.position.x);
            yMax = std::max(yMax, v.position.y);
        }
    }
    if (corners.empty())
        return;
    const Vector2 anchor{xMin, yMin};
    for (RenderVertex& v : corners)
        v.position = v.position - anchor;
    // A picture covers every pixel a corner can reach once snapped, and one more on each side.
    const Vector2 extent{xMax - xMin, yMax - yMin};
    if (!(extent.x < 16384.0f && extent.y < 16384.0f) ||
        (std::ceil(extent.x) + 3) * (std::ceil(extent.y) + 3) * 4 > static_cast<float>(preparedBudget / 2)) {
        groupPictures.erase(group); // too big to keep
        RenderDevice::DrawGroup(group, vertices, indices, batches, alpha);
        return;
    }

    GroupPicture& picture = groupPictures[group];
    // Corners that moved relative to the others by a pixel or more, or show another colour or texture
    // part (a moved group's corners differ by rounding only: parts that snap themselves to whole
    // pixels move by whole pixels while the group moves by fractions). Triangles come in threes.
    const bool sameBatches = picture.lastFrame + 1 == frame && picture.textures == textures && picture.counts == counts;
    picture.lastFrame = frame;
    std::size_t changed = 0;
    float boxX0 = INFINITY, boxY0 = INFINITY, boxX1 = -INFINITY, boxY1 = -INFINITY;
    if (sameBatches) {
        for (std::size_t t = 0; t + 3 <= corners.size(); t += 3) {
            bool same = true;
            for (std::size_t i = t; i < t + 3; ++i) {
                const RenderVertex &a = corners[i], &b = picture.corners[i];
                same = same && a.color == b.color && a.uv == b.uv && std::abs(a.position.x - b.position.x) < 1.0f &&
                       std::abs(a.position.y - b.position.y) < 1.0f;
            }
            if (same)
                continue;
            changed += 3;
            // What the triangle covered and covers now.
            for (std::size_t i = t; i < t + 3; ++i)
                for (const Vector2 p : {corners[i].position, picture.corners[i].position}) {
                    boxX0 = std::min(boxX0, p.x);
                    boxY0 = std::min(boxY0, p.y);
                    boxX1 = std::max(boxX1, p.x);
                    boxY1 = std::max(boxY1, p.y);
                }
        }
    }
    if (!sameBatches || changed > 0) {
        picture.textures = textures;
        picture.counts = counts;
        picture.corners = corners;
    }
    // The corners as the picture's pixels, drawn where they were relative to the picture when it was
    // made (so what is drawn again meets what is kept).
    const Vector2 offset =
        picture.pixels.empty()
            ? Vector2{}
            : anchor - picture.anchor + Vector2{static_cast<float>(picture.x), static_cast<float>(picture.y)};
    const bool fits =
        !picture.pixels.empty() && picture.anchor.x - static_cast<float>(picture.x) >= 1.0f &&
        picture.anchor.y - static_cast<float>(picture.y) >= 1.0f &&
        picture.anchor.x - static_cast<float>(picture.x) + extent.x < static_cast<float>(picture.width - 1) &&
        picture.anchor.y - static_cast<float>(picture.y) + extent.y < static_cast<float>(picture.height - 1);
    if (!sameBatches || changed * 2 > corners.size()) {
        // Seen for the first time or changing all over (growing): drawn the ordinary way. Once it
        // comes back mostly unchanged, a picture is made.
        picture.pixels.clear();
        RenderDevice::DrawGroup(group, vertices, indices, batches, alpha);
        return;
    }
    if (changed > 0 && !fits)
        picture.pixels.clear(); // grown past its picture: made again
    if (picture.pixels.empty()) {
        const int x = static_cast<int>(std::floor(xMin)) - 1, y = static_cast<int>(std::floor(yMin)) - 1;
        picture.x = x;
        picture.y = y;
        picture.width = static_cast<int>(std::ceil(xMax)) + 2 - x;
        picture.height = static_cast<int>(std::ceil(yMax)) + 2 - y;
        picture.anchor = anchor;
        picture.pixels.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
        DrawIntoPicture(picture, vertices, indices, batches, {static_cast<float>(x), static_cast<float>(y)},
                        {0, 0, picture.width, picture.height});
    } else if (changed > 0) {
        // A few parts changed (a button in the window pressed): only their part of the picture is
        // drawn again, the rest of the group from images prepared at full opacity.
        const Vector2 toPicture =
            picture.anchor - Vector2{static_cast<float>(picture.x), static_cast<float>(picture.y)};
        const int bx0 = std::max(0, static_cast<int>(std::floor(boxX0 + toPicture.x)) - 1);
        const int by0 = std::max(0, static_cast<int>(std::floor(boxY0 + toPicture.y)) - 1);
        const int bx1 = std::min(picture.width, static_cast<int>(std::ceil(boxX1 + toPicture.x)) + 2);
        const int by1 = std::min(picture.height, static_cast<int>(std::ceil(boxY1 + toPicture.y)) + 2);
        if (bx1 > bx0 && by1 > by0)
            DrawIntoPicture(picture, vertices, indices, batches, offset, {bx0, by0, bx1 - bx0, by1 - by0});
    }

    // The picture moved as the group did, to whole pixels.
    const int left = picture.x + static_cast<int>(std::lround(anchor.x - picture.anchor.x));
    const int top = picture.y + static_cast<int>(std::lround(anchor.y - picture.anchor.y));
    int targetW = 0, targetH = 0;
    if (target == 0)
        SDL_GetRendererOutputSize(renderer, &targetW, &targetH);
    else
        SDL_QueryTexture(Find(target), nullptr, nullptr, &targetW, &targetH);
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + picture.width, targetW), y1 = std::min(top + picture.height, targetH);
    if (x1 <= x0 || y1 <= y0)
        return;
    // Faded by scaling each pixel's alpha: the straight colours then blend as the group would at that opacity.
    const std::uint32_t a = Color::ToByte(alpha);
    const GroupPicture& source = picture;
    const auto row = [&](int y) {
        return source.pixels.data() + static_cast<std::ptrdiff_t>(y - top) * source.width + (x0 - left);
    };
    if (SDL_Surface* direct = DirectScreen()) {
        for (int y = y0; y < y1; ++y)
            BlendRowFaded(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(direct->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * direct->pitch) +
                              x0,
                          row(y), x1 - x0, a);
        return;
    }
    std::uint8_t faded[256];
    for (std::uint32_t i = 0; i < 256; ++i)
        faded[i] = static_cast<std::uint8_t>((i * a + 127) / 255);
    const bool drawn = DrawOnce(
        x0, y0, x1 - x0, y1 - y0, [] {},
        [&](void* pixels, int pitch) {
            for (int y = y0; y < y1; ++y) {
                const std::uint32_t* from = row(y);
                auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) +
                                                            static_cast<std::ptrdiff_t>(y - y0) * pitch);
                for (int k = 0; k < x1 - x0; ++k)
                    to[k] = (from[k] & 0xFFFFFFu) | std::uint32_t{faded[from[k] >> 24]} << 24;
            }
        });
    if (!drawn) {
        groupPictures.erase(group);
        RenderDevice::DrawGroup(group, vertices, indices, batches, alpha);
    }
}

void SdlRenderDevice::DrawIntoPicture(GroupPicture& picture, std::span<const RenderVertex> vertices,
                                      std::span<const int> indices, std::span<const GeometryBatch> batches,
                                      Vector2 offset, const SDL_Rect& area) {
    if (!Grow(groupTarget, groupTargetWidth, groupTargetHeight, picture.width, picture.height,
              SDL_TEXTUREACCESS_TARGET))
        throw SdlError("SDL_CreateTexture (group picture)");
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, groupTarget) != 0)
        throw SdlError("SDL_SetRenderTarget (group picture)");
    // Drawn at full opacity over transparency: SDL's blending then leaves premultiplied colour.
    intoPicture = true;
    SDL_RenderSetClipRect(renderer, &area);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(renderer, &area);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    try {
        ForEachBatch(vertices, indices, batches,
                     [&](TextureId texture, std::vector<RenderVertex>& moved, std::span<const int> local) {
                         for (RenderVertex& v : moved)
                             v.position = v.position - offset;
                         DrawGeometry(texture, moved, local);
                     });
    } catch (...) {
        intoPicture = false;
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderTarget(renderer, previous);
        throw;
    }
    intoPicture = false;
    std::uint32_t* const into = picture.pixels.data() + static_cast<std::ptrdiff_t>(area.y) * picture.width + area.x;
    const int read = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, into, picture.width * 4);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (SDL_SetRenderTarget(renderer, previous) != 0)
        throw SdlError("SDL_SetRenderTarget");
    if (read != 0)
        throw SdlError("SDL_RenderReadPixels (group picture)");
    // Premultiplied to straight colour, so the picture can be faded by its alpha alone.
    std::uint32_t inverse[256] = {};
    for (std::uint32_t i = 1; i < 256; ++i)
        inverse[i] = (255u << 16) / i;
    for (int y = 0; y < area.h; ++y)
        for (std::uint32_t& p :
             std::span(into + static_cast<std::ptrdiff_t>(y) * picture.width, static_cast<std::size_t>(area.w))) {
            const std::uint32_t a = p >> 24;
            if (a == 255)
                continue;
            const auto straight = [&](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * inverse[a] + 32768) >> 16);
            };
            p = a == 0 ? 0 : a << 24 | straight(p >> 16 & 255) << 16 | straight(p >> 8 & 255) << 8 | straight(p & 255);
        }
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

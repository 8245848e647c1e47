#include "engine/sdl/SdlRenderDevice.h"

#include "engine/render/AlignedQuad.h"
#include "engine/render/PixelBlend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace Loom {

namespace {

// Reads SDL's current error text, so call it before another SDL failure overwrites it.
std::runtime_error SdlError(const std::string& what) {
    return std::runtime_error(what + ": " + SDL_GetError());
}

// A prepared quad's image: a texture the renderer copies 1:1.
struct SdlImage final : QuadPainter::Image {
    explicit SdlImage(SdlTexturePtr texture) : texture(std::move(texture)) {}
    SdlTexturePtr texture;
};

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

// The caches, scratch images, textures and fonts free themselves; the renderer draws to the screen again
// before they go.
SdlRenderDevice::~SdlRenderDevice() {
    SDL_SetRenderTarget(renderer, nullptr);
}

void SdlRenderDevice::SetPreparedBudget(std::size_t bytes) {
    quads.SetBudget(bytes);
    groups.SetBudget(bytes);
}

SDL_Surface* SdlRenderDevice::DirectScreen() {
    if (screen == nullptr || target != 0 || intoPicture)
        return nullptr;
    // SDL has queued draws that come before.
    SDL_RenderFlush(renderer);
    return screen;
}

// Measured in output pixels. The platform copies both dimensions into Screen at start and after a
// size change.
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

TextureId SdlRenderDevice::Adopt(SdlTexturePtr texture) {
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    const TextureId id = nextId++;
    textures.emplace(id, std::move(texture));
    return id;
}

SDL_Texture* SdlRenderDevice::Find(TextureId id) const {
    const auto it = textures.find(id);
    if (it == textures.end())
        throw std::out_of_range("SdlRenderDevice: unknown texture " + std::to_string(id));
    return it->second.get();
}

void SdlRenderDevice::TargetSize(int& width, int& height) const {
    if (target == 0)
        SDL_GetRendererOutputSize(renderer, &width, &height);
    else
        SDL_QueryTexture(Find(target), nullptr, nullptr, &width, &height);
}

TextureId SdlRenderDevice::CreateTexture(const PixelImage& image) {
    SdlTexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (texture == nullptr)
        throw SdlError("SDL_CreateTexture");
    SDL_UpdateTexture(texture.get(), nullptr, image.rgba.data(), image.width * 4);
    const TextureId id = Adopt(std::move(texture));
    if (prepareQuads)
        quads.KeepSource(id, image);
    return id;
}

void SdlRenderDevice::KeepSource(TextureId id, SDL_Surface* surface) {
    if (!prepareQuads)
        return;
    const SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba == nullptr)
        return; // drawn the ordinary way
    PixelImage image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    quads.KeepSource(id, std::move(image));
}

TextureId SdlRenderDevice::LoadPicture(const std::string& path) {
    const SdlSurfacePtr surface(IMG_Load(path.c_str()));
    if (surface == nullptr)
        throw std::runtime_error("Cannot load picture '" + path + "': " + IMG_GetError());
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (texture == nullptr)
        throw SdlError("Cannot load picture '" + path + "'");
    const TextureId id = Adopt(std::move(texture));
    KeepSource(id, surface.get());
    return id;
}

TTF_Font* SdlRenderDevice::Font(int pixelHeight) {
    const auto it = fonts.find(pixelHeight);
    if (it != fonts.end())
        return it->second.get();
    // Point size equals pixel size at 72 dpi; the font's own line height is a little larger than its
    // em size, so the point size is scaled to make one line exactly `pixelHeight` high.
    const TtfFontPtr probe(TTF_OpenFont(fontFile.c_str(), 100));
    if (probe == nullptr)
        throw std::runtime_error("Cannot open font '" + fontFile + "': " + TTF_GetError());
    const float lineOf100 = static_cast<float>(TTF_FontHeight(probe.get()));
    const int points = std::max(1, static_cast<int>(pixelHeight * 100.0f / lineOf100 + 0.5f));
    TtfFontPtr font(TTF_OpenFont(fontFile.c_str(), points));
    if (font == nullptr)
        throw std::runtime_error("Cannot open font '" + fontFile + "': " + TTF_GetError());
    return fonts.emplace(pixelHeight, std::move(font)).first->second.get();
}

TextImage SdlRenderDevice::RenderText(std::string_view utf8, int pixelHeight) {
    if (pixelHeight <= 0)
        throw std::invalid_argument("SdlRenderDevice::RenderText: pixel height must be positive");
    if (utf8.empty())
        return {};
    const std::string text(utf8);
    const SdlSurfacePtr surface(
        TTF_RenderUTF8_Blended_Wrapped(Font(pixelHeight), text.c_str(), {255, 255, 255, 255}, 0));
    if (surface == nullptr)
        throw std::runtime_error(std::string("TTF_RenderUTF8_Blended_Wrapped: ") + TTF_GetError());
    SdlTexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (texture == nullptr)
        throw SdlError("SDL_CreateTextureFromSurface");
    const TextImage result{Adopt(std::move(texture)), surface->w, surface->h};
    KeepSource(result.texture, surface.get());
    return result;
}

TextureId SdlRenderDevice::CreateTarget(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("SdlRenderDevice::CreateTarget: the size must be positive");
    SdlTexturePtr texture(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
    if (texture == nullptr)
        throw SdlError("SDL_CreateTexture (target)");
    const TextureId id = Adopt(std::move(texture));
    targets.insert(id);
    return id;
}

void SdlRenderDevice::BeginFrame() {
    quads.BeginFrame();
    groups.BeginFrame();
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    const auto it = textures.find(id);
    if (it == textures.end())
        return;
    if (target == id)
        SetTarget(0);
    textures.erase(it);
    targets.erase(id);
    quads.Forget(id);
}

Vector2 SdlRenderDevice::TextureSize(TextureId id) const {
    int w = 0, h = 0;
    SDL_QueryTexture(Find(id), nullptr, nullptr, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::SetTarget(TextureId id) {
    if (SDL_SetRenderTarget(renderer, id == 0 ? nullptr : Find(id)) != 0)
        throw SdlError("SDL_SetRenderTarget");
    // Recorded only after SDL accepts the change, because ReadPixels sizes its image from this
    // value.
    target = id;
}

// Clearing replaces pixels instead of blending, so a transparent colour really empties a target.
void SdlRenderDevice::Clear(Color color) {
    SDL_SetRenderDrawColor(renderer, Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                           Color::ToByte(color.a));
    SDL_RenderClear(renderer);
}

std::unique_ptr<QuadPainter::Image> SdlRenderDevice::Prepare(const PixelImage& image) {
    SdlTexturePtr made(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, image.width, image.height));
    if (made == nullptr)
        return nullptr;
    thread_local std::vector<std::uint8_t> argb;
    argb.resize(image.rgba.size());
    SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), image.width * 4,
                      SDL_PIXELFORMAT_ARGB8888, argb.data(), image.width * 4);
    SDL_UpdateTexture(made.get(), nullptr, argb.data(), image.width * 4);
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    return std::make_unique<SdlImage>(std::move(made));
}

void SdlRenderDevice::Copy(const Image& image, int x, int y, int width, int height) {
    const SDL_Rect dst{x, y, width, height};
    if (SDL_RenderCopy(renderer, static_cast<const SdlImage&>(image).texture.get(), nullptr, &dst) != 0)
        throw SdlError("SDL_RenderCopy");
}

void SdlRenderDevice::Flush() {
    SDL_RenderFlush(renderer);
}

bool SdlRenderDevice::Grow(SdlTexturePtr& texture, int& width, int& height, int w, int h, int access) {
    if (texture != nullptr && w <= width && h <= height)
        return true;
    // Grown to what is asked (at least the screen), never shrunk.
    int screenW = 0, screenH = 0;
    SDL_GetRendererOutputSize(renderer, &screenW, &screenH);
    const int newW = std::max({w, width, screenW}), newH = std::max({h, height, screenH});
    SdlTexturePtr made(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, newW, newH));
    if (made == nullptr)
        return false;
    SDL_SetTextureBlendMode(made.get(), SDL_BLENDMODE_BLEND);
    if (texture != nullptr)
        SDL_RenderFlush(renderer); // queued draws may still read it
    texture = std::move(made);
    width = newW;
    height = newH;
    return true;
}

bool SdlRenderDevice::DrawOnce(int x, int y, int w, int h, const std::function<void()>& flushPending,
                               const PixelWriter& write) {
    if (!Grow(scratch, scratchWidth, scratchHeight, w, h, SDL_TEXTUREACCESS_STREAMING))
        return false;
    flushPending();
    // Locking draws out whatever queued draw still reads the scratch image.
    const SDL_Rect part{0, 0, w, h};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(scratch.get(), &part, &pixels, &pitch) != 0)
        return false;
    write(pixels, pitch);
    SDL_UnlockTexture(scratch.get());
    const SDL_Rect dst{x, y, w, h};
    if (SDL_RenderCopy(renderer, scratch.get(), &part, &dst) != 0)
        throw SdlError("SDL_RenderCopy");
    return true;
}

bool SdlRenderDevice::FillOpaque(const RenderVertex* c, const std::function<void()>& flushPending) {
    const Color colour = c[0].color;
    if (!(colour == c[1].color && colour == c[2].color && colour == c[3].color) || Color::ToByte(colour.a) != 255)
        return false;
    const std::optional<AlignedQuad> aligned = AlignQuad(c);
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
    const std::optional<AlignedQuad> aligned = AlignQuad(c);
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
    int q[4];
    if (prepareQuads && texture == 0) {
        // Opaque plain rectangles (backgrounds, often the whole screen) are filled as rectangles
        // without blending, at memory speed; as triangles SDL tests every pixel of their bounding
        // boxes. (SDL's own rectangle detection in geometry fills with blending, which is slower still.)
        for (; i + 6 <= indices.size(); i += 6) {
            if (QuadAt(indices, i, vertices.size(), q)) {
                const RenderVertex corners[4] = {vertices[q[0]], vertices[q[1]], vertices[q[2]], vertices[q[3]]};
                if (FillOpaque(corners, flush) || FillTranslucent(corners, flush))
                    continue;
            }
            for (std::size_t k = i; k < i + 6; ++k)
                queue(indices[k]);
        }
    }
    if (prepareQuads && texture != 0) {
        for (; i + 6 <= indices.size(); i += 6) {
            if (QuadAt(indices, i, vertices.size(), q)) {
                const RenderVertex corners[4] = {vertices[q[0]], vertices[q[1]], vertices[q[2]], vertices[q[3]]};
                if (quads.Draw(texture, corners, flush))
                    continue;
                // Shared corners keep the quad recognisable as a rectangle to SDL's software renderer.
                const int base = static_cast<int>(converted.size());
                for (const int v : q)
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

void SdlRenderDevice::DrawGroup(std::uint64_t group, std::span<const RenderVertex> vertices,
                                std::span<const int> indices, std::span<const GeometryBatch> batches, float alpha) {
    CheckGroup(vertices, indices, batches, alpha);
    if (!prepareQuads || alpha >= 1.0f) {
        RenderDevice::DrawGroup(group, vertices, indices, batches, alpha);
        return;
    }
    groups.Draw(group, vertices, indices, batches, alpha);
}

void SdlRenderDevice::DrawFaded(std::uint64_t group, std::span<const RenderVertex> vertices,
                                std::span<const int> indices, std::span<const GeometryBatch> batches, float alpha) {
    RenderDevice::DrawGroup(group, vertices, indices, batches, alpha);
}

bool SdlRenderDevice::ChangesByItself(TextureId texture) const {
    return targets.contains(texture);
}

void SdlRenderDevice::Paint(std::span<std::uint32_t> picture, int width, int height,
                            std::span<const RenderVertex> vertices, std::span<const int> indices,
                            std::span<const GeometryBatch> batches, Vector2 offset, PixelArea part) {
    if (!Grow(groupTarget, groupTargetWidth, groupTargetHeight, width, height, SDL_TEXTUREACCESS_TARGET))
        throw SdlError("SDL_CreateTexture (group picture)");
    const SDL_Rect area{part.x, part.y, part.width, part.height};
    std::uint32_t* const into = picture.data() + static_cast<std::ptrdiff_t>(area.y) * width + area.x;
    {
        SdlRenderTargetScope scope(renderer, groupTarget.get(), &area);
        // Drawn at full opacity over transparency: SDL's blending then leaves premultiplied colour.
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer, &area);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        intoPicture = true;
        struct Leave {
            bool& flag;
            ~Leave() { flag = false; }
        } leave{intoPicture};
        ForEachBatch(vertices, indices, batches,
                     [&](TextureId texture, std::vector<RenderVertex>& moved, std::span<const int> local) {
                         for (RenderVertex& v : moved)
                             v.position = v.position - offset;
                         DrawGeometry(texture, moved, local);
                     });
        intoPicture = false;
        const int read = SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, into, width * 4);
        scope.Restore();
        if (read != 0)
            throw SdlError("SDL_RenderReadPixels (group picture)");
    }
    // Premultiplied to straight colour, so the picture can be faded by its alpha alone.
    std::uint32_t inverse[256] = {};
    for (std::uint32_t i = 1; i < 256; ++i)
        inverse[i] = (255u << 16) / i;
    for (int y = 0; y < area.h; ++y)
        for (std::uint32_t& p :
             std::span(into + static_cast<std::ptrdiff_t>(y) * width, static_cast<std::size_t>(area.w))) {
            const std::uint32_t a = p >> 24;
            if (a == 255)
                continue;
            const auto straight = [&](std::uint32_t c) {
                return std::min<std::uint32_t>(255, (c * inverse[a] + 32768) >> 16);
            };
            p = a == 0 ? 0 : a << 24 | straight(p >> 16 & 255) << 16 | straight(p >> 8 & 255) << 8 | straight(p & 255);
        }
}

bool SdlRenderDevice::Blend(std::span<const std::uint32_t> picture, int width, int height, int left, int top,
                            std::uint32_t a) {
    int targetW = 0, targetH = 0;
    TargetSize(targetW, targetH);
    const int x0 = std::max(left, 0), y0 = std::max(top, 0);
    const int x1 = std::min(left + width, targetW), y1 = std::min(top + height, targetH);
    if (x1 <= x0 || y1 <= y0)
        return true;
    const auto row = [&](int y) { return picture.data() + static_cast<std::ptrdiff_t>(y - top) * width + (x0 - left); };
    if (SDL_Surface* direct = DirectScreen()) {
        for (int y = y0; y < y1; ++y)
            BlendRowFaded(reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(direct->pixels) +
                                                           static_cast<std::ptrdiff_t>(y) * direct->pitch) +
                              x0,
                          row(y), x1 - x0, a);
        return true;
    }
    std::uint8_t faded[256];
    for (std::uint32_t i = 0; i < 256; ++i)
        faded[i] = static_cast<std::uint8_t>((i * a + 127) / 255);
    return DrawOnce(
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
}

PixelImage SdlRenderDevice::ReadPixels() {
    int w = 0, h = 0;
    TargetSize(w, h);
    PixelImage image(w, h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0)
        throw SdlError("SDL_RenderReadPixels");
    return image;
}

void SdlRenderDevice::SavePng(const PixelImage& image, const std::string& path) {
    const SdlSurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()),
                                                                   image.width, image.height, 32, image.width * 4,
                                                                   SDL_PIXELFORMAT_RGBA32));
    if (surface == nullptr)
        throw SdlError("SDL_CreateRGBSurfaceWithFormatFrom");
    if (IMG_SavePNG(surface.get(), path.c_str()) != 0)
        throw std::runtime_error("Cannot write screenshot '" + path + "': " + IMG_GetError());
}

} // namespace Loom

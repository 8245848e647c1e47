/*
 * Rasterises an SVG file through SDL_image and copies the pixels, converted to RGBA byte order,
 * into a PixelImage. A file that cannot be opened, read or converted throws with its path and the
 * library's error text.
 */
#include "engine/sdl/SdlVectorImages.h"

#include <SDL.h>
#include <SDL_image.h>
#include <cstring>
#include <stdexcept>

namespace Loom {

PixelImage SdlVectorImages::Rasterise(const std::string& svgPath, int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument("SdlVectorImages: the size must be positive");
    SDL_RWops* file = SDL_RWFromFile(svgPath.c_str(), "rb");
    if (file == nullptr)
        throw std::runtime_error("Cannot open SVG file '" + svgPath + "': " + SDL_GetError());
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(file, width, height);
    // The loader leaves the stream open, so it is closed here before the result is checked, on
    // success and failure alike.
    SDL_RWclose(file);
    if (loaded == nullptr)
        throw std::runtime_error("Cannot read SVG file '" + svgPath + "': " + IMG_GetError());
    SDL_Surface* surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0); // bytes R, G, B, A
    SDL_FreeSurface(loaded);
    if (surface == nullptr)
        throw std::runtime_error("Cannot convert SVG image '" + svgPath + "': " + SDL_GetError());
    PixelImage image(surface->w, surface->h);
    SDL_LockSurface(surface);
    // Copied row by row, since the surface's pitch may exceed width * 4.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(image.At(0, y), static_cast<const Uint8*>(surface->pixels) + y * surface->pitch,
                    static_cast<std::size_t>(surface->w) * 4);
    SDL_UnlockSurface(surface);
    SDL_FreeSurface(surface);
    return image;
}

} // namespace Loom

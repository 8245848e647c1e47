#include "engine/sdl/SdlImageDecode.h"

#include "engine/sdl/SdlOwners.h"

#include <SDL.h>
#include <SDL_image.h>
#include <algorithm>
#include <mutex>
#include <stdexcept>

namespace Loom {

namespace {

std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at, int count) {
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

std::optional<ImageHeader> ReadPng(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The signature, then the IHDR chunk: length, type, width, height.
    if (bytes.size() < 24 || !std::equal(SIGNATURE, SIGNATURE + 8, bytes.begin()) ||
        !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR"))
        return std::nullopt;
    const std::uint32_t width = BigEndian(bytes, 16, 4), height = BigEndian(bytes, 20, 4);
    if (width == 0 || height == 0 || width > 0x7FFFFFFFu || height > 0x7FFFFFFFu)
        return std::nullopt;
    return ImageHeader{"PNG", static_cast<int>(width), static_cast<int>(height)};
}

std::optional<ImageHeader> ReadJpeg(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8)
        return std::nullopt;
    // Segments up to the frame header (a start-of-frame marker), which holds the size.
    for (std::size_t at = 2; at + 4 <= bytes.size();) {
        if (bytes[at] != 0xFF)
            return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2;
            continue;
        }
        const std::size_t length = BigEndian(bytes, at + 2, 2);
        if (length < 2)
            return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (at + 9 > bytes.size())
                return std::nullopt;
            const int height = static_cast<int>(BigEndian(bytes, at + 5, 2));
            const int width = static_cast<int>(BigEndian(bytes, at + 7, 2));
            if (width == 0 || height == 0)
                return std::nullopt;
            return ImageHeader{"JPG", width, height};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes) {
    if (auto png = ReadPng(bytes))
        return png;
    return ReadJpeg(bytes);
}

PixelImage DecodeImage(std::span<const std::uint8_t> bytes) {
    const std::optional<ImageHeader> header = ReadImageHeader(bytes);
    if (!header)
        throw std::runtime_error("not a PNG or JPEG image");
    static std::once_flag started;
    std::call_once(started, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
    SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (source == nullptr)
        throw std::runtime_error(std::string("cannot read the image: ") + SDL_GetError());
    const SdlSurfacePtr decoded(IMG_LoadTyped_RW(source, 1, header->format.c_str()));
    if (decoded == nullptr)
        throw std::runtime_error(std::string("cannot decode the image: ") + IMG_GetError());
    const SdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (rgba == nullptr)
        throw std::runtime_error(std::string("cannot convert the image: ") + SDL_GetError());
    PixelImage image(rgba->w, rgba->h);
    for (int y = 0; y < rgba->h; ++y)
        std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                    rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    return image;
}

void EndDecoderThread() {
    SDL_TLSCleanup();
}

} // namespace Loom

#pragma once

#include "engine/render/PixelImage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace Loom {

// What an image file's header says: its format ("PNG" or "JPG") and size in pixels.
struct ImageHeader {
    std::string format;
    int width = 0, height = 0;
};

// Reads the header of PNG or JPEG bytes without decoding them, so a picture can be refused for its
// size before it takes any memory; nullopt for other content or a header cut short.
std::optional<ImageHeader> ReadImageHeader(std::span<const std::uint8_t> bytes);

// Decodes PNG or JPEG bytes with SDL_image into straight RGBA. Safe on any thread. Throws
// std::runtime_error saying why for other content, a picture cut short or damaged.
PixelImage DecodeImage(std::span<const std::uint8_t> bytes);

// Frees what SDL keeps for the calling thread (its error text); a thread that decoded images and was
// not made by SDL calls it before it ends.
void EndDecoderThread();

} // namespace Loom

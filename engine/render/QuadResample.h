#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/render/PixelImage.h"

#include <array>
#include <cstdint>
#include <optional>

namespace Loom {

// Renders the part of `source` that a screen-aligned rectangle of `width` x `height` pixels shows,
// tinted, into a new image of exactly that size. The texture coordinates (0..1) at the rectangle's
// top-left, top-right and bottom-left corners say what part it shows and how it is turned or
// mirrored. Sampling is bilinear on premultiplied colour, with up to 4x4 samples per pixel when the
// source is shrunk a lot, so edges stay smooth. Software backends draw such images 1:1, which is far
// cheaper than tinting and scaling while blending.
PixelImage ResampleTinted(const PixelImage& source, Vector2 uvTopLeft, Vector2 uvTopRight, Vector2 uvBottomLeft,
                          int width, int height, Color tint);

// The one colour (straight RGBA) every texel that ResampleTinted would read for this quad has, or
// nullopt when they differ: such a quad (the stretched middle of a nine-sliced image) resamples to
// that colour times the tint everywhere.
std::optional<std::array<std::uint8_t, 4>> UniformPart(const PixelImage& source, Vector2 uvTopLeft,
                                                       Vector2 uvTopRight, Vector2 uvBottomLeft);

} // namespace Loom

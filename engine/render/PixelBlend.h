#pragma once

#include <cstdint>

namespace Loom {

// Blending of 32-bit pixels laid out as 0xAARRGGBB (straight alpha), as a software backend does it:
// colour = source * a + destination * (1 - a), alpha = a + destination alpha * (1 - a), each
// rounded to the nearest of 255 steps.

// Blends `count` source pixels over `destination`, each source alpha first scaled by `opacity`
// (0..255): a picture faded as a whole.
void BlendRowFaded(std::uint32_t* destination, const std::uint32_t* source, int count, std::uint32_t opacity);

// Blends one colour (0xAARRGGBB) over `count` pixels.
void BlendRowColour(std::uint32_t* destination, int count, std::uint32_t colour);

} // namespace Loom

#include "engine/render/PixelBlend.h"

namespace Loom {
namespace {

// x / 255 rounded, for x up to 255 * 255; whole numbers of 16 bits, so the loops vectorise.
inline std::uint16_t Div255(std::uint16_t x) {
    x = static_cast<std::uint16_t>(x + 128);
    return static_cast<std::uint16_t>((x + (x >> 8)) >> 8);
}

// One pixel (bytes B, G, R, A in memory) of colour `s` at alpha `a` over `d`.
inline void Over(const std::uint8_t* s, std::uint16_t a, std::uint8_t* d) {
    const std::uint16_t ia = static_cast<std::uint16_t>(255 - a);
    for (int c = 0; c < 3; ++c)
        d[c] = static_cast<std::uint8_t>(Div255(static_cast<std::uint16_t>(s[c] * a + d[c] * ia)));
    d[3] = static_cast<std::uint8_t>(a + Div255(static_cast<std::uint16_t>(d[3] * ia)));
}

} // namespace

// Whole numbers of 16 bits and no branches, so the compiler vectorises the loops (this file is
// built at -O3).
void BlendRowFaded(std::uint32_t* destination, const std::uint32_t* source, int count, std::uint32_t opacity) {
    auto* d = reinterpret_cast<std::uint8_t*>(destination);
    const auto* s = reinterpret_cast<const std::uint8_t*>(source);
    const auto o = static_cast<std::uint16_t>(opacity);
    for (int i = 0; i < count; ++i)
        Over(s + 4 * i, Div255(static_cast<std::uint16_t>(s[4 * i + 3] * o)), d + 4 * i);
}

void BlendRowColour(std::uint32_t* destination, int count, std::uint32_t colour) {
    auto* d = reinterpret_cast<std::uint8_t*>(destination);
    const std::uint8_t s[4] = {static_cast<std::uint8_t>(colour), static_cast<std::uint8_t>(colour >> 8),
                               static_cast<std::uint8_t>(colour >> 16), static_cast<std::uint8_t>(colour >> 24)};
    for (int i = 0; i < count; ++i)
        Over(s, s[3], d + 4 * i);
}

} // namespace Loom

/*
 * Expands one 32-bit seed, given or folded from the clock, into the generator's four state words.
 */
#include "engine/base/Random.h"

#include <chrono>

namespace Loom {

namespace {
std::uint32_t SplitMix32(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}
} // namespace

void Random::SeedFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Shared().SetSeed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void Random::SetSeed(std::uint32_t seed) {
    std::uint32_t x = seed;
    // The mixing is one-to-one and x differs each time, so the words never all become zero.
    for (auto& word : state)
        word = SplitMix32(x);
}

} // namespace Loom

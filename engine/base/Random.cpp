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

constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
} // namespace

Random& Random::Shared() {
    static Random shared(0);
    return shared;
}

void Random::SeedFromClock() {
    const auto now = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    Shared().SetSeed(static_cast<std::uint32_t>(now ^ (now >> 32)));
}

void Random::SetSeed(std::uint32_t seed) {
    std::uint32_t x = seed;
    for (auto& word : state)
        word = SplitMix32(x);
}

std::uint32_t Random::Next() {
    const std::uint32_t result = Rotl(state[1] * 5u, 7) * 9u;
    const std::uint32_t t = state[1] << 9;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = Rotl(state[3], 11);
    return result;
}

std::int32_t Random::NextInt(std::int32_t min, std::int32_t max) {
    if (max <= min)
        return min;
    const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
    const std::uint32_t offset = static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * span) >> 32);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + offset);
}

} // namespace Loom

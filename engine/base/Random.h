#pragma once

#include <array>
#include <cstdint>

namespace Loom {

// The process-wide seedable random source: xoshiro128** seeded through splitmix32.
// Baked level seeds reproduce their levels only with this algorithm and this order of
// draws, so a golden test pins its first outputs: never change it casually.
class Random {
public:
    static void Seed(std::int32_t seed) { Shared().SetSeed(static_cast<std::uint32_t>(seed)); }
    // An integer in [min, max); min when the range is empty.
    static std::int32_t Range(std::int32_t min, std::int32_t max) { return Shared().NextInt(min, max); }
    // A float in [min, max], both ends included.
    static float Range(float min, float max) { return Shared().NextFloat(min, max); }
    // Seeds the shared source from the clock (used after a reproducible run ends).
    static void SeedFromClock();

    static Random& Shared() {
        static Random shared(0);
        return shared;
    }

    explicit Random(std::uint32_t seed = 0) { SetSeed(seed); }
    void SetSeed(std::uint32_t seed);
    // Inline: the level generator draws several times per board cell.
    std::uint32_t Next() {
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
    std::int32_t NextInt(std::int32_t min, std::int32_t max) {
        if (max <= min)
            return min;
        const std::uint32_t span = static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min);
        const std::uint32_t offset = static_cast<std::uint32_t>((static_cast<std::uint64_t>(Next()) * span) >> 32);
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(min) + offset);
    }
    float NextFloat(float min, float max) { return min + (max - min) * static_cast<float>(Next() >> 8) / 16777215.0f; }

private:
    static constexpr std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

    std::array<std::uint32_t, 4> state{};
};

} // namespace Loom

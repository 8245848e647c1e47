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

    static Random& Shared();

    explicit Random(std::uint32_t seed = 0) { SetSeed(seed); }
    void SetSeed(std::uint32_t seed);
    std::uint32_t Next();
    std::int32_t NextInt(std::int32_t min, std::int32_t max);
    float NextFloat(float min, float max) {
        return min + (max - min) * static_cast<float>(Next() >> 8) / 16777215.0f;
    }

private:
    std::array<std::uint32_t, 4> state{};
};

} // namespace Loom

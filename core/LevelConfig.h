#pragma once

#include <cstdint>

// One level entry of a level pack: either a stored level record or a baked generator seed.
class LevelConfig {
public:
    // A level awards at most this many stars (the head-up display and the result window show
    // three); larger numbers in content or in the store are refused, so star totals stay small.
    static constexpr std::int32_t MAX_STARS = 3;

    // The number of stars the level can award, 0 to MAX_STARS.
    std::int32_t stars = 0;
    // Tutorial levels start with hints on and hide the hints button.
    bool isTutorial = false;

    virtual ~LevelConfig() = 0;

protected:
    LevelConfig() = default;
    LevelConfig(const LevelConfig&) = default;
    LevelConfig(LevelConfig&&) = default;
    LevelConfig& operator=(const LevelConfig&) = default;
    LevelConfig& operator=(LevelConfig&&) = default;
};

inline LevelConfig::~LevelConfig() = default;

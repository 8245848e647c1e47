#pragma once

#include "core/LevelConfig.h"

#include <cstdint>

namespace Loomkit::LevelPacks {

// A pack entry stored as a generator seed: the level is rebuilt at load time with the parameter
// set it was found with.
class BakedLevelConfig : public LevelConfig {
public:
    std::int32_t seed = 0;
    std::int32_t parametersID = 0;

    BakedLevelConfig() = default;
    BakedLevelConfig(std::int32_t seed, std::int32_t parametersID) : seed(seed), parametersID(parametersID) {}
    ~BakedLevelConfig() override = default;
    BakedLevelConfig(const BakedLevelConfig&) = default;
    BakedLevelConfig& operator=(const BakedLevelConfig&) = default;
};

} // namespace Loomkit::LevelPacks

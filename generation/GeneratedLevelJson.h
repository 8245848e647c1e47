#pragma once

#include "core/LevelModel.h"

#include <cstdint>
#include <nlohmann/json.hpp>

// The record of an accepted level as the tools print it and the goldens store it: the level
// record (stars = the level's star count) followed by "seed" and "parametersID".
class GeneratedLevelJson {
public:
    static nlohmann::ordered_json ToJson(const LevelModel& level, std::int32_t seed, std::int32_t parametersID);
};

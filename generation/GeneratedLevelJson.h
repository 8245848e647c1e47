#pragma once

#include "core/LevelModel.h"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

// The record of an accepted level as the tools print it and the goldens store it: the level
// record (stars = the level's star count) followed by "seed" and "parametersID".
class GeneratedLevelJson {
public:
    static nlohmann::ordered_json ToJson(const LevelModel& level, std::int32_t seed, std::int32_t parametersID);
    // The same record as one compact line, exactly ToJson(...).dump(), written directly from the
    // level without building a document (the tools print thousands of them).
    static std::string ToLine(const LevelModel& level, std::int32_t seed, std::int32_t parametersID);
};

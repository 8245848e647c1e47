#pragma once

#include "core/Tuple.h"

#include <cstdint>
#include <string>

namespace Loomkit::LevelPacks {

class LevelUtils {
public:
    // "3-12" for (2, 11), "★-5" for (666, 4): the pack and level numbers counted from 1.
    static std::string GetLevelName(std::int32_t packID, std::int32_t levelID);
    static std::string GetLevelName(const Utils::Structures::Tuple<int, int>& level) {
        return GetLevelName(level.first, level.second);
    }
};

} // namespace Loomkit::LevelPacks

/*
 * Builds a level's label from its zero-based ids, with a star in place of the star pack's number;
 * the sums are 64-bit so that adding 1 cannot overflow.
 */
#include "progression/levelpacks/LevelUtils.h"

#include "gameplay/levelpacks/LevelPackData.h"

namespace Loomkit::LevelPacks {

std::string LevelUtils::GetLevelName(std::int32_t packID, std::int32_t levelID) {
    const std::string pack = packID == StarPack::ID ? std::string("\u2605") : std::to_string(std::int64_t{packID} + 1);
    return pack + "-" + std::to_string(std::int64_t{levelID} + 1);
}

} // namespace Loomkit::LevelPacks

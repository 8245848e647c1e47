#pragma once

#include "core/LevelModel.h"
#include "core/SerializedLevelModel.h"

#include <memory>

// Converts between stored level records and playable levels.
class LevelFactory {
public:
    static std::unique_ptr<LevelModel> CreateLevelModel(Loomkit::Utils::Math::Point2D size) {
        return std::make_unique<LevelModel>(size);
    }
    // Tiles in list order, then tips, then hints (regrouped by tip). Tiles come out unfilled.
    // Throws "Already occupied!" / "Already existent!" (std::logic_error) for two tiles on one
    // cell or two tips with one id, std::invalid_argument for an unknown tile kind and
    // std::out_of_range for a tile outside the board.
    static std::unique_ptr<LevelModel> CreateLevelModel(const SerializedLevelModel& serializedLevelModel);
    // Tiles column by column bottom to top, tips and hints in insertion order; id, stars and
    // isTutorial keep their defaults.
    static SerializedLevelModel SerializeLevelModel(const LevelModel& levelModel);
};

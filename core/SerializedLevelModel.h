#pragma once

#include "core/LevelConfig.h"
#include "core/Point2D.h"
#include "core/SerializedGameplayEventData.h"
#include "core/SerializedTileModel.h"
#include "core/SerializedTipModel.h"

#include <cstdint>
#include <string>
#include <vector>

// A stored level: the complete board (size, tiles, tips) and the hint paths of all tips.
class SerializedLevelModel : public LevelConfig {
public:
    // The level's name (the editor's level name; file records carry it as "name").
    std::string name;
    // Level id chosen in the level editor; 0 in a freshly serialized record.
    std::int32_t id = 0;
    Loomkit::Utils::Math::Point2D size;
    std::vector<SerializedTileModel> serializedTiles;
    std::vector<SerializedTipModel> serializedTips;
    // The hint paths of all tips, one after another.
    std::vector<SerializedGameplayEventData> serializedHints;

    SerializedLevelModel() = default;
    ~SerializedLevelModel() override = default;
    SerializedLevelModel(const SerializedLevelModel&) = default;
    SerializedLevelModel(SerializedLevelModel&&) = default;
    SerializedLevelModel& operator=(const SerializedLevelModel&) = default;
    SerializedLevelModel& operator=(SerializedLevelModel&&) = default;

    bool operator==(const SerializedLevelModel& other) const {
        return stars == other.stars && isTutorial == other.isTutorial && name == other.name && id == other.id &&
               size == other.size && serializedTiles == other.serializedTiles &&
               serializedTips == other.serializedTips && serializedHints == other.serializedHints;
    }
};

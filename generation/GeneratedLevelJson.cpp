#include "generation/GeneratedLevelJson.h"

#include "core/LevelFactory.h"
#include "core/LevelRecordJson.h"

nlohmann::ordered_json GeneratedLevelJson::ToJson(const LevelModel& level, std::int32_t seed,
                                                  std::int32_t parametersID) {
    SerializedLevelModel record = LevelFactory::SerializeLevelModel(level);
    record.stars = static_cast<std::int32_t>(level.starTiles.size());
    nlohmann::ordered_json json = LevelRecordJson::ToJson(record);
    json["seed"] = seed;
    json["parametersID"] = parametersID;
    return json;
}

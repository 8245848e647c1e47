#pragma once

#include "core/Point2D.h"
#include "core/SerializedTileModel.h"
#include "core/TileModel.h"
#include "core/TileType.h"

#include <cstdint>
#include <memory>

class LevelModel;

// Makes tiles of the right class from their kind and two kind parameters.
class TileFactory {
public:
    // Null for a kind of 0 or less or above 8. Warp: parameter1 is the landing tile id,
    // parameter2 the DirectionTetra value of the warp direction (outside 0-3 gives (0, 0)).
    static std::unique_ptr<TileModel> CreateTileModel(TileType tileType, std::int32_t id,
                                                      Loomkit::Utils::Math::Point2D position, std::int32_t parameter1,
                                                      std::int32_t parameter2);
    // From a stored tile; the level is not used.
    static std::unique_ptr<TileModel> CreateTileModel(const SerializedTileModel& serializedTileModel,
                                                      const LevelModel& levelModel);
    static SerializedTileModel SerializeTileModel(const TileModel& tileModel);
};

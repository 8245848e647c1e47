#pragma once

#include "core/GameplayEventData.h"
#include "core/SerializedGameplayEventData.h"

class LevelModel;

// Builds move records and converts them to and from their id form.
class GameplayEventDataFactory {
public:
    static GameplayEventData CreateGameplayEventData(TipModel* tip, TileModel* source,
                                                     Loomkit::Utils::Math::Point2D direction, TileModel* destination,
                                                     TileModel* secondaryDestination, bool layer2);
    // Tile ids of null tiles become -1; hintSize is 1.
    static SerializedGameplayEventData SerializeGameplayEventData(const GameplayEventData& data);
    // Resolves ids in the level: the tip must exist (std::out_of_range otherwise); a tile id that
    // matches no tile, or -1, gives null. layer2 is false.
    static GameplayEventData CreateGameplayEventdata(const SerializedGameplayEventData& serializedData,
                                                     LevelModel& levelModel);
};

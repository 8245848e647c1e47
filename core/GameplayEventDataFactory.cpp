/*
 * Builds move records and translates them between pointers into a live level and plain ids that
 * can be stored. Null tiles survive the round trip as -1, but layer2 is not stored and comes back
 * false. A record read back points at objects owned by the given level, so it must not outlive
 * them.
 */
#include "core/GameplayEventDataFactory.h"

#include "core/LevelModel.h"

#include <stdexcept>
#include <string>

GameplayEventData GameplayEventDataFactory::CreateGameplayEventData(TipModel* tip, TileModel* source,
                                                                    Loomkit::Utils::Math::Point2D direction,
                                                                    TileModel* destination,
                                                                    TileModel* secondaryDestination, bool layer2) {
    // The values are matched to the struct's fields by position, and neighbouring fields share a
    // pointer type, so reordering the struct would still compile and silently swap tiles.
    return {tip, source, direction, destination, secondaryDestination, layer2};
}

namespace {
std::int32_t IdOf(const TileModel* tile) {
    return tile ? tile->id : -1;
}
} // namespace

SerializedGameplayEventData GameplayEventDataFactory::SerializeGameplayEventData(const GameplayEventData& data) {
    SerializedGameplayEventData serialized;
    // A null tip is also written as -1, but unlike a tile it does not read back as null: the
    // reverse conversion throws unless a tip has that id.
    serialized.tipID = data.tip ? data.tip->id : -1;
    serialized.sourceID = IdOf(data.source);
    serialized.direction = data.direction;
    serialized.destinationID = IdOf(data.destination);
    serialized.secondaryDestinationID = IdOf(data.secondaryDestination);
    serialized.hintSize = 1.0f;
    return serialized;
}

GameplayEventData GameplayEventDataFactory::CreateGameplayEventdata(const SerializedGameplayEventData& serializedData,
                                                                    LevelModel& levelModel) {
    auto* tip = levelModel.tips.TryGet(serializedData.tipID);
    if (!tip)
        throw std::out_of_range("GameplayEventDataFactory: no tip with id " + std::to_string(serializedData.tipID));
    auto resolve = [&](std::int32_t id) { return id == -1 ? nullptr : levelModel.GetTile(id); };
    return {tip->get(),
            resolve(serializedData.sourceID),
            serializedData.direction,
            resolve(serializedData.destinationID),
            resolve(serializedData.secondaryDestinationID),
            false};
}

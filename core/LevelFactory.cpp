/*
 * Turns a stored level record into a board with its own tiles, tips and hint lists, and turns such
 * a board back into a record. Both directions hand the conversion of single tiles and tips to
 * TileFactory and TipFactory and leave the cell, id and kind bookkeeping to LevelModel. Building
 * adds tiles first, so a record with a bad tile fails before its tips are touched.
 */
#include "core/LevelFactory.h"

#include "core/TileFactory.h"
#include "core/TipFactory.h"

#include <stdexcept>
#include <string>

std::unique_ptr<LevelModel> LevelFactory::CreateLevelModel(const SerializedLevelModel& serializedLevelModel) {
    auto level = std::make_unique<LevelModel>(serializedLevelModel.size);
    for (const SerializedTileModel& serializedTile : serializedLevelModel.serializedTiles) {
        // The level is passed along with the record, so the board must exist before its first tile
        // is made.
        auto tile = TileFactory::CreateTileModel(serializedTile, *level);
        if (!tile)
            throw std::invalid_argument("LevelFactory: unknown tile type " +
                                        std::to_string(static_cast<std::int32_t>(serializedTile.tileType)) +
                                        " of tile " + std::to_string(serializedTile.id));
        level->AddTile(std::move(tile));
    }
    for (const SerializedTipModel& serializedTip : serializedLevelModel.serializedTips)
        level->AddTip(TipFactory::CreateTipModel(serializedTip));
    for (const SerializedGameplayEventData& hint : serializedLevelModel.serializedHints)
        level->AddHint(hint.DeepClone());
    return level;
}

SerializedLevelModel LevelFactory::SerializeLevelModel(const LevelModel& levelModel) {
    SerializedLevelModel record;
    record.size = levelModel.size;
    for (const auto& column : levelModel.tiles)
        for (const auto& tile : column)
            if (tile)
                record.serializedTiles.push_back(TileFactory::SerializeTileModel(*tile));
    for (const auto& [id, tip] : levelModel.tips)
        record.serializedTips.push_back(TipFactory::SerializeTipModel(*tip));
    for (const auto& [tipID, path] : levelModel.hints)
        for (const SerializedGameplayEventData& hint : path)
            record.serializedHints.push_back(hint.DeepClone());
    return record;
}

/*
 * Converts between stored tile records and live tile models. Creation picks the class by tile type
 * and hands it the generic parameters; serializing reads them back through the model's virtual
 * accessors, so it needs no switch of its own.
 */
#include "core/TileFactory.h"

#include "core/ForcedColorTileModel.h"
#include "core/MultilayerTileModel.h"
#include "core/TeleportTileModel.h"
#include "core/WarpTileModel.h"

using Loomkit::Utils::Math::DirectionTetra;
using Loomkit::Utils::Math::Point2D;

// The caller owns the result and must handle null, which is what Empty yields.
std::unique_ptr<TileModel> TileFactory::CreateTileModel(TileType tileType, std::int32_t id, Point2D position,
                                                        std::int32_t parameter1, std::int32_t parameter2) {
    switch (tileType) {
    case TileType::Standard:
    case TileType::Star:
        return std::make_unique<TileModel>(id, position, tileType);
    case TileType::Source:
    case TileType::Destination:
    case TileType::ForcedColor:
        return std::make_unique<ForcedColorTileModel>(id, position, tileType, parameter1);
    case TileType::Multilayer:
        return std::make_unique<MultilayerTileModel>(id, position);
    case TileType::Teleport:
        return std::make_unique<TeleportTileModel>(id, position, parameter1);
    case TileType::Warp:
        // parameter2 is read as a direction: 1 becomes E, the vector (1, 0), while a value outside
        // 0 to 3 becomes the zero vector instead of throwing.
        return std::make_unique<WarpTileModel>(id, position, parameter1,
                                               Point2D::FromDirection(static_cast<DirectionTetra>(parameter2)));
    case TileType::Empty:
        break;
    }
    return nullptr;
}

std::unique_ptr<TileModel> TileFactory::CreateTileModel(const SerializedTileModel& serializedTileModel,
                                                        const LevelModel&) {
    return CreateTileModel(serializedTileModel.tileType, serializedTileModel.id, serializedTileModel.position,
                           serializedTileModel.parameter1, serializedTileModel.parameter2);
}

SerializedTileModel TileFactory::SerializeTileModel(const TileModel& tileModel) {
    // The order follows the record's constructor, type first, not its field order.
    return {tileModel.tileType, tileModel.id, tileModel.position, tileModel.parameter1(), tileModel.parameter2()};
}

/*
 * Builds the editor's grid of tiles and converts between those tiles and a level record.
 * Initialize has to run first, since it creates the tiles and sets the size the conversions use.
 * CreateLevel reads the tiles without changing them, while LoadLevel matches a record's cells to
 * tiles by position, not by id. Cells a record does not list keep their state, so a caller wanting
 * just the record's cells calls Clear before LoadLevel.
 */
#include "gameplay/editor/EditorLevelView.h"

#include "engine/scene/SceneObject.h"
#include "gameplay/editor/EditorTile.h"

#include <stdexcept>

void EditorLevelView::Initialize(Point2D gridSize) {
    for (EditorTile* tile : tiles)
        if (tile != nullptr)
            tile->GameObject().Destroy();
    tiles.clear();
    size = gridSize;
    for (std::int32_t x = 0; x < size.x; ++x)
        for (std::int32_t y = 0; y < size.y; ++y) {
            auto& tile = Loom::Instantiate<EditorTile>(editorTileTemplate, &GameObject());
            // Halving in floats keeps the half of an odd size. On an 8 by 10 grid, cell (0, 0)
            // sits at (-4, -5) and cell (7, 9) at (3, 4).
            tile.GetTransform().SetLocalPosition({static_cast<float>(x) - static_cast<float>(size.x) * 0.5f,
                                                  static_cast<float>(y) - static_cast<float>(size.y) * 0.5f, 0.0f});
            // With a height of 10, cell (2, 3) gets id 23, which is also its index in tiles.
            tile.Initialize(Point2D(x, y), x * size.y + y);
            tiles.push_back(&tile);
        }
}

EditorTile* EditorLevelView::TileAt(Point2D position) const {
    for (EditorTile* tile : tiles)
        if (tile->position == position)
            return tile;
    return nullptr;
}

SerializedLevelModel EditorLevelView::CreateLevel() const {
    SerializedLevelModel record;
    record.size = size;

    std::int32_t stars = 0;
    const EditorTile* teleports[2] = {nullptr, nullptr};
    int teleportCount = 0;
    // A first pass finds both teleports before anything is recorded, because each one's entry
    // needs the other's id.
    for (const EditorTile* tile : tiles) {
        if (tile->type == TileType::Star)
            ++stars;
        if (tile->type == TileType::Teleport) {
            // Throwing on a third teleport also keeps the write below inside the two-element
            // array.
            if (teleportCount == 2)
                throw std::logic_error("There cannot be more than 2 teleports! (only 0 or 2)");
            teleports[teleportCount++] = tile;
        }
    }
    if (teleportCount == 1)
        throw std::logic_error("There cannot be 1 teleport! (only 0 or 2)");

    std::int32_t tipCounter = 0;
    for (const EditorTile* tile : tiles) {
        if (tile->type == TileType::Empty)
            continue;
        SerializedTileModel serialized;
        serialized.position = tile->position;
        serialized.id = tile->id;
        serialized.tileType = tile->type;
        serialized.parameter1 = tile->parameter1;
        serialized.parameter2 = 0;
        if (tile->type == TileType::Teleport) {
            // Replaces the colour copied above with the partner's id: teleports 4 and 27 store 27
            // and 4.
            serialized.parameter1 = (tile == teleports[0] ? teleports[1] : teleports[0])->id;
        } else if (tile->type == TileType::Warp) {
            // Cell ids are the grid's: the landing cell is found again by its position.
            const EditorTile* landing = tile->warpLanding ? TileAt(*tile->warpLanding) : nullptr;
            // A warp with no landing, or one landing outside the grid, is recorded with -1.
            serialized.parameter1 = landing != nullptr ? landing->id : -1;
            serialized.parameter2 = tile->warpDirection;
        }
        record.serializedTiles.push_back(serialized);
        // A source yields a tip as well as its tile; tips are numbered from 0 in tile order.
        if (tile->type == TileType::Source) {
            SerializedTipModel tip;
            tip.id = tipCounter++;
            tip.value = tile->parameter1;
            tip.position = tile->position;
            record.serializedTips.push_back(tip);
        }
    }
    record.stars = stars;
    return record;
}

void EditorLevelView::LoadLevel(const SerializedLevelModel& serializedLevelModel) {
    // Tested before any tile changes, so a refused record leaves the grid as it was.
    if (size.x < serializedLevelModel.size.x || size.y < serializedLevelModel.size.y)
        throw std::logic_error("SIZE MISMATCH!");
    for (const SerializedTileModel& serialized : serializedLevelModel.serializedTiles) {
        EditorTile* tile = TileAt(serialized.position);
        if (tile == nullptr)
            continue;
        tile->type = serialized.tileType;
        // A teleport's parameter1 is its partner's id rather than a colour; CreateLevel works the
        // pair out anew.
        if (serialized.tileType != TileType::Teleport)
            tile->parameter1 = serialized.parameter1;
        tile->warpLanding.reset();
        if (serialized.tileType == TileType::Warp) {
            // Resolves the record's own id to a position, since the grid may number that cell
            // differently. Without a match the landing stays unset.
            for (const SerializedTileModel& other : serializedLevelModel.serializedTiles)
                if (other.id == serialized.parameter1)
                    tile->warpLanding = other.position;
            tile->warpDirection = serialized.parameter2;
        }
        // Generated levels leave a source's colour 0: its colour is that of the tip standing on it.
        if (serialized.tileType == TileType::Source && tile->parameter1 == 0)
            for (const SerializedTipModel& tip : serializedLevelModel.serializedTips)
                if (tip.position == serialized.position)
                    tile->parameter1 = tip.value;
        tile->Configure();
    }
}

void EditorLevelView::Clear() {
    for (EditorTile* tile : tiles)
        tile->Clear();
}

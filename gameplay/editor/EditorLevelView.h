#pragma once

#include "core/Point2D.h"
#include "core/SerializedLevelModel.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"

#include <vector>

class EditorTile;

// The level editor's grid: size.x x size.y cells (x outer, y inner), centred on the view. It turns its
// cells into a level record and paints a record back into its cells.
class EditorLevelView : public Loom::Component {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    Loom::Template editorTileTemplate;
    Point2D size;
    std::vector<EditorTile*> tiles;

    // Makes the cells (replacing any made before); each is placed at (x - size.x / 2, y - size.y / 2),
    // numbered x * size.y + y and empty.
    void Initialize(Point2D gridSize);
    // A record of the painted cells. Throws std::logic_error when the grid holds one teleport or more
    // than two.
    SerializedLevelModel CreateLevel() const;
    // Paints a record into the lower left part of the grid; throws std::logic_error("SIZE MISMATCH!")
    // when the record is wider or higher than the grid.
    void LoadLevel(const SerializedLevelModel& serializedLevelModel);
    void Clear();

    // The cell at a grid position, or null.
    EditorTile* TileAt(Point2D position) const;
};

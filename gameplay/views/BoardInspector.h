#pragma once

#include "core/TileType.h"
#include "engine/base/Rect.h"
#include "engine/base/Vector.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiInspector.h"

#include <string>

class LevelView;

// Where the board's camera picture is shown on the screen when it is not drawn straight onto it
// (the gameplay tab shows it inside its own rectangle). The tab implements it; the board only asks.
class IBoardDisplay {
public:
    virtual ~IBoardDisplay() = default;
    // A point of the camera's picture (pixels from its top-left corner) on the screen.
    virtual Loom::Vector2 CameraToScreen(Loom::Vector2 pixel) const = 0;
};

// The board in the interface dump ("board"): every cell with its name ("Cell X,Y"), screen
// rectangle, kind, colour and whether a path stands in it, and every tip with the cell it stands
// on, so that tests and tools can drive drags by cell. Nothing is listed while the board's camera
// draws nothing (another tab is shown).
class BoardInspector : public Loom::Component, public Loom::IUiDumpSection {
public:
    std::string DumpSectionKey() const override { return "board"; }
    std::string DumpSection() const override;

    // The name a cell is listed under.
    static std::string CellName(int x, int y);
    // How a kind of cell is listed ("Hole" for a cell without a tile).
    static const char* KindName(TileType type);
    // A number as the dump writes it: six significant digits, 0 for one that is not finite.
    static std::string Number(float value);
    // "[x, y, width, height]" of the rectangle spanned by two corner points.
    static std::string RectJson(Loom::Vector2 a, Loom::Vector2 b);
};

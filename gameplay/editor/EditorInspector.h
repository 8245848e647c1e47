#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiInspector.h"

#include <string>

// The level editor's grid in the interface dump ("editor"): every cell with its name ("EditorCell X,Y"),
// screen rectangle, kind and colour, and the brush, so that tests and tools can paint by cell. Nothing is
// listed while the grid is hidden (a level is being played from the editor).
class EditorInspector : public Loom::Component, public Loom::IUiDumpSection {
public:
    std::string DumpSectionKey() const override { return "editor"; }
    std::string DumpSection() const override;

    static std::string CellName(int x, int y);
};

#pragma once

// Reading the board that `loom --dump-ui` lists ("board": its cells and tips), so that tests drive
// drags by cell: `down`/`move`/`up` at the centres the dump gives.
#include "tests/support/ProgramRun.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <utility>

namespace LoomTest {

struct BoardCell {
    std::string name;
    int x = 0, y = 0;
    float left = 0, top = 0, width = 0, height = 0;
    std::string kind;
    int color = 0;
    bool filled = false, pulsing = false, shaking = false;

    // The centre as a script's "X Y".
    std::string Centre() const { return std::to_string(left + width / 2) + " " + std::to_string(top + height / 2); }
};

struct BoardDump {
    std::map<std::pair<int, int>, BoardCell> cells;
    // Tip name → the name of the cell it stands on.
    std::map<std::string, std::string> tipCells;

    const BoardCell& At(int x, int y) const {
        const auto found = cells.find({x, y});
        if (found == cells.end())
            throw std::out_of_range("no cell " + std::to_string(x) + "," + std::to_string(y) + " on the board");
        return found->second;
    }
    const BoardCell* Find(int x, int y) const {
        const auto found = cells.find({x, y});
        return found == cells.end() ? nullptr : &found->second;
    }
    // Whether some tip stands on the cell of that name.
    bool TipOn(const std::string& cell) const {
        for (const auto& [tip, on] : tipCells)
            if (on == cell)
                return true;
        return false;
    }
};

// Throws when the dump lists no board (it was not shown in that frame).
inline BoardDump ReadBoard(const std::string& file) {
    const nlohmann::json dump = nlohmann::json::parse(Slurp(file));
    if (!dump.contains("board") || dump["board"].is_null())
        throw std::runtime_error(file + ": no board in the dump");
    BoardDump board;
    for (const auto& c : dump["board"]["cells"]) {
        BoardCell cell{c["name"],    c["x"],    c["y"],     c["rect"][0], c["rect"][1], c["rect"][2],
                       c["rect"][3], c["kind"], c["color"], c["filled"],  c["pulsing"], c["shaking"]};
        board.cells[{cell.x, cell.y}] = cell;
    }
    for (const auto& t : dump["board"]["tips"])
        board.tipCells[t["name"]] = t["cell"];
    return board;
}

} // namespace LoomTest

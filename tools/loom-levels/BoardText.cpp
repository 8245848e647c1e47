/*
 * Draws a level record as a text board. Render fills a grid of three-character cells in two
 * passes, tiles first and tips second, then writes a title line, the rows from the highest y down,
 * a column ruler and one line per tip. The order of the passes matters, since a tip supplies a
 * colour only where the tile left none. Tiles and tips positioned outside the board are not drawn.
 */
#include "tools/loom-levels/BoardText.h"

#include <map>
#include <sstream>
#include <vector>

namespace {

// The defaults are what a cell shows when the record lists no tile for it: # and two blanks.
struct Cell {
    char kind = '#';
    char detail = ' ';
    char tip = ' ';
};

char KindChar(TileType type) {
    switch (type) {
    case TileType::Standard:
        return '.';
    case TileType::Source:
        return 'S';
    case TileType::Destination:
        return 'D';
    case TileType::Multilayer:
        return 'X';
    case TileType::ForcedColor:
        return 'F';
    case TileType::Teleport:
        return 'T';
    case TileType::Warp:
        return 'W';
    case TileType::Star:
        return '*';
    case TileType::Empty:
        break;
    }
    return '?';
}

// Directions 0 to 3 run clockwise from up, so 1 gives >. The range test keeps other values from
// reading outside the array.
char WarpArrow(int direction) {
    static constexpr char kArrows[] = {'^', '>', 'v', '<'};
    return direction >= 0 && direction < 4 ? kArrows[direction] : '?';
}

} // namespace

char BoardText::ColourChar(int colour) {
    if (colour == 0)
        return ' ';
    if (colour >= 1 && colour <= 9)
        return static_cast<char>('0' + colour);
    // 10 gives A, and 35 gives 'A' + 25, which is Z.
    if (colour >= 10 && colour <= 35)
        return static_cast<char>('A' + colour - 10);
    return '?';
}

std::string BoardText::Render(const SerializedLevelModel& record, const std::string& title) {
    const int width = record.size.x, height = record.size.y;
    std::vector<std::vector<Cell>> cells(static_cast<std::size_t>(width), std::vector<Cell>(height));
    auto cellAt = [&](Loomkit::Utils::Math::Point2D p) -> Cell* {
        if (p.x < 0 || p.y < 0 || p.x >= width || p.y >= height)
            return nullptr;
        return &cells[static_cast<std::size_t>(p.x)][static_cast<std::size_t>(p.y)];
    };

    // Teleport pairs are lettered a, b, c... in the order their first end is listed.
    std::map<int, char> teleportLetter;
    char nextLetter = 'a';
    int stars = 0;
    for (const SerializedTileModel& tile : record.serializedTiles) {
        Cell* cell = cellAt(tile.position);
        if (!cell)
            continue;
        cell->kind = KindChar(tile.tileType);
        switch (tile.tileType) {
        case TileType::Source:
        case TileType::Destination:
        case TileType::ForcedColor:
            cell->detail = ColourChar(tile.parameter1);
            break;
        case TileType::Teleport:
            // The end listed first letters both ends: tile 5 linked to tile 7 stores the letter
            // under both ids, so tile 7 finds it there and uses up no new one.
            if (!teleportLetter.contains(tile.id)) {
                teleportLetter[tile.id] = nextLetter;
                teleportLetter[tile.parameter1] = nextLetter;
                // The letter stops at z, so the 26th pair and those after it share it.
                nextLetter = nextLetter == 'z' ? 'z' : static_cast<char>(nextLetter + 1);
            }
            cell->detail = teleportLetter[tile.id];
            break;
        case TileType::Warp:
            cell->detail = WarpArrow(tile.parameter2);
            break;
        case TileType::Star:
            ++stars;
            break;
        default:
            break;
        }
    }
    for (const SerializedTipModel& tip : record.serializedTips) {
        if (Cell* cell = cellAt(tip.position)) {
            cell->tip = '@';
            // Generated sources carry no colour of their own: show the tip's.
            if (cell->detail == ' ')
                cell->detail = ColourChar(tip.value);
        }
    }

    std::ostringstream out;
    out << title << ": " << width << " x " << height << ", " << record.serializedTips.size() << " tips, " << stars
        << (stars == 1 ? " star, " : " stars, ") << record.serializedHints.size() << " stored hint steps\n";
    for (int y = height - 1; y >= 0; --y) {
        // The row head takes four characters for y up to 99, as wide as the indent of the ruler
        // below, which keeps the columns aligned.
        std::string row = (y < 10 ? " " : "") + std::to_string(y) + " |";
        for (int x = 0; x < width; ++x) {
            const Cell& cell = cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            row += {' ', cell.kind, cell.detail, cell.tip};
        }
        // Cuts the blanks at the end of the row; the | in the row head guarantees a character to
        // stop at.
        out << row.substr(0, row.find_last_not_of(' ') + 1) << "\n";
    }
    out << "    ";
    for (int x = 0; x < width; ++x)
        out << "----";
    out << "\n    ";
    // Each number fills the four characters of a board cell: 7 becomes two blanks, the digit and a
    // blank, 12 one blank, two digits and a blank. The last number gets no trailing blank.
    for (int x = 0; x < width; ++x)
        out << (x < 10 ? "  " : " ") << x << (x + 1 < width ? " " : "");
    out << "\n";
    for (const SerializedTipModel& tip : record.serializedTips)
        out << "tip " << tip.id << ": colour " << tip.value << " at " << tip.position.ToString() << "\n";
    return out.str();
}

std::string BoardText::Legend() {
    return "Legend: . plain  S source  D destination  F forced colour  X two-layer crossing  * star\n"
           "        T teleport (pairs lettered a, b, ...)  W warp (^ > v < the jump direction)  # no tile\n"
           "        second character: colour 1-9, A-Z for 10-35; @ a tip stands here\n";
}

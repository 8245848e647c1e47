/*
 * Builds small levels for tests from rows of text and gives the paths of the sample levels. Build
 * splits the rows into tokens, collects the cells of each teleport and warp letter, and only then
 * makes the tiles, because a linked tile is created with the id of its partner, which may come
 * later in the grid. Sources are noted along the way and become tips once the tiles are in place.
 */
#pragma once

#include "core/LevelFactory.h"
#include "core/LevelModel.h"
#include "core/TileFactory.h"
#include "core/TipFactory.h"

#include <cctype>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace Loomkit::Utils::Math {
// Readable points in test failures.
inline void PrintTo(const Point2D& point, std::ostream* out) {
    *out << point.ToString();
}
} // namespace Loomkit::Utils::Math

namespace TestBoards {

using Loomkit::Utils::Math::Point2D;

// Builds a level from rows of cell tokens, north row first, separated by spaces:
//   .  plain        #  no tile         *  star          X  two-layer crossing
//   S3 source of colour 3 with tip id 2 (tip id = colour - 1)
//   D3 destination of colour 3        F3 forced colour 3
//   Ta teleport, paired with the other Ta
//   WEa warp jumping east, landing on the other warp lettered a (WNa, WSa, WWa likewise)
// Tile ids follow the grid: id = x * rows + y. Tips are added in colour order.
inline std::unique_ptr<LevelModel> Build(const std::vector<std::string>& rows) {
    std::vector<std::vector<std::string>> tokens;
    for (const std::string& row : rows) {
        std::istringstream in(row);
        std::vector<std::string> cells;
        for (std::string cell; in >> cell;)
            cells.push_back(cell);
        tokens.push_back(cells);
    }
    const int height = static_cast<int>(tokens.size());
    // The first row sets the width. A shorter row makes at() throw below, and cells beyond the
    // width are not read.
    const int width = height == 0 ? 0 : static_cast<int>(tokens[0].size());
    // With 4 rows, the cell at x = 2, y = 3 gets id 2 * 4 + 3 = 11.
    auto idAt = [height](int x, int y) { return x * height + y; };
    std::map<std::string, std::vector<Point2D>> links;
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const std::string& cell = tokens[static_cast<std::size_t>(row)].at(static_cast<std::size_t>(x));
            // Teleports pair by the whole token, warps by their letter without the direction: WEa
            // and WWa both give "Wa". The leading W keeps them apart from a teleport Ta.
            const std::string key = cell[0] == 'T' ? cell : cell[0] == 'W' ? "W" + cell.substr(2) : "";
            if (!key.empty())
                links[key].push_back({x, height - 1 - row});
        }
    // Returns the id of the first other cell with the same key, in reading order, and throws if
    // the cell has no partner.
    auto partner = [&](const std::string& key, Point2D self) {
        for (Point2D p : links.at(key))
            if (p != self)
                return idAt(p.x, p.y);
        throw std::invalid_argument("TestBoards: unpaired link " + key);
    };
    auto level = std::make_unique<LevelModel>(Point2D{width, height});
    // Keyed by colour, so the tips come out in ascending colour below. A second source of the same
    // colour would replace the first one's position.
    std::map<int, Point2D> tips;
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const int y = height - 1 - row;
            const std::string& cell = tokens[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            const Point2D at{x, y};
            const int id = idAt(x, y);
            // Reads all the digits after the letter, so S12 is colour 12. Tokens without a digit
            // there, such as WEa, give 0.
            const int colour =
                cell.size() > 1 && std::isdigit(static_cast<unsigned char>(cell[1])) ? std::stoi(cell.substr(1)) : 0;
            std::unique_ptr<TileModel> tile;
            switch (cell[0]) {
            case '#':
                // Goes on to the next x and so skips AddTile, which leaves the cell without a
                // tile.
                continue;
            case '.':
                tile = TileFactory::CreateTileModel(TileType::Standard, id, at, 0, 0);
                break;
            case '*':
                tile = TileFactory::CreateTileModel(TileType::Star, id, at, 0, 0);
                break;
            case 'X':
                tile = TileFactory::CreateTileModel(TileType::Multilayer, id, at, 0, 0);
                break;
            case 'S':
                tile = TileFactory::CreateTileModel(TileType::Source, id, at, colour, 0);
                tips[colour] = at;
                break;
            case 'D':
                tile = TileFactory::CreateTileModel(TileType::Destination, id, at, colour, 0);
                break;
            case 'F':
                tile = TileFactory::CreateTileModel(TileType::ForcedColor, id, at, colour, 0);
                break;
            case 'T':
                tile = TileFactory::CreateTileModel(TileType::Teleport, id, at, partner(cell, at), 0);
                break;
            case 'W': {
                // The place of the letter in this string is the stored direction: E gives 1 and W
                // gives 3. It must stay in step with the values the warp tile reads.
                const std::string dirs = "NESW";
                tile = TileFactory::CreateTileModel(TileType::Warp, id, at, partner("W" + cell.substr(2), at),
                                                    static_cast<int>(dirs.find(cell[1])));
                break;
            }
            default:
                throw std::invalid_argument("TestBoards: unknown cell " + cell);
            }
            level->AddTile(std::move(tile));
        }
    }
    for (const auto& [colour, at] : tips)
        level->AddTip(TipFactory::CreateTipModel(colour - 1, colour, at));
    return level;
}

// Takes the bare name, without folder or extension. LOOM_SOURCE_DIR has to be defined by the build
// as a string.
inline std::string SamplePath(const std::string& name) {
    return std::string(LOOM_SOURCE_DIR) + "/content/levels/samples/" + name + ".json";
}

} // namespace TestBoards

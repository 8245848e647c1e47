/*
 * Turns a level's tiles and tips into a graph of numbered nodes that a search can walk by index,
 * without going back to tile ids or positions. Nodes are numbered first, since everything after
 * refers to them by index; teleport and warp targets are then resolved from ids, and forward steps
 * are built from them. Reverse arrivals and undirected links are derived from those steps, and
 * tips and their colours come last. A board that breaks the linking or placement rules ends in
 * std::invalid_argument, so no half-built board is returned.
 */
#include "core/solver/SolverBoard.h"

#include "core/ForcedColorTileModel.h"
#include "core/TeleportTileModel.h"
#include "core/WarpTileModel.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

namespace {

using Loomkit::Utils::Math::Point2D;

// The position in this array is the direction number used both as the index into a node's steps
// and as its warpDirection, so the two agree only while they share this order.
const std::array<Point2D, 4> kDirections = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};

std::string TileName(const TileModel& tile) {
    return "tile " + std::to_string(tile.id) + " at " + tile.position.ToString();
}

// Gives -1 for anything but the four unit directions; a warp with such a direction gets no arrival
// and no link.
std::int32_t DirectionIndex(Point2D direction) {
    for (std::size_t d = 0; d < kDirections.size(); ++d)
        if (kDirections[d] == direction)
            return static_cast<std::int32_t>(d);
    return -1;
}

} // namespace

// Binary search, so it holds only once colours is sorted and free of duplicates. With colours {2,
// 5, 9}, 5 gives 1, while 4 stops at 5, does not match and gives -1.
std::int32_t SolverBoard::ColourIndex(std::int32_t colour) const {
    const auto it = std::lower_bound(colours.begin(), colours.end(), colour);
    return it != colours.end() && *it == colour ? static_cast<std::int32_t>(it - colours.begin()) : -1;
}

SolverBoard SolverBoard::Of(const LevelModel& level) {
    SolverBoard board;
    std::map<std::int32_t, std::int32_t> nodeOfTile;
    // Cells without a tile stay at -1, which is how the step pass tells a gap from a node.
    std::vector<std::int32_t> nodeAt(static_cast<std::size_t>(std::max(0, level.size.x * level.size.y)), -1);
    // Cells are numbered column by column: on a board 4 wide and 3 high, (2, 1) becomes 2 * 3 + 1
    // = 7. The position must be on the board, as nothing is checked here.
    auto cellIndex = [&](Point2D p) { return static_cast<std::size_t>(p.x * level.size.y + p.y); };
    for (std::int32_t x = 0; x < level.size.x; ++x)
        for (std::int32_t y = 0; y < level.size.y; ++y) {
            const TileModel* tile = level.GetTile(x, y);
            if (!tile)
                continue;
            Node node;
            node.tileID = tile->id;
            node.position = tile->position;
            node.kind = tile->tileType;
            switch (tile->tileType) {
            // The cast below is unchecked, so a tile type may join these cases only if its model
            // is a ForcedColorTileModel.
            case TileType::Source:
            case TileType::Destination:
            case TileType::ForcedColor: {
                // A target of 0 admits no colour (a generated source is filled by its tip from the start).
                const auto target = static_cast<const ForcedColorTileModel*>(tile)->targetValue;
                node.colour = target > 0 ? target : kNoColour;
                break;
            }
            case TileType::Multilayer:
                node.capacity = 2;
                break;
            default:
                break;
            }
            node.destination = tile->tileType == TileType::Destination;
            node.star = tile->tileType == TileType::Star;
            const auto index = static_cast<std::int32_t>(board.nodes.size());
            // If two tiles share an id, the first one met keeps it and links by id resolve to that
            // one.
            nodeOfTile.try_emplace(tile->id, index);
            nodeAt[cellIndex(tile->position)] = index;
            if (node.destination)
                board.destinations.push_back(index);
            if (node.star)
                board.stars.push_back(index);
            board.nodes.push_back(node);
        }

    auto nodeOfId = [&](std::int32_t id) {
        const auto it = nodeOfTile.find(id);
        return it == nodeOfTile.end() ? -1 : it->second;
    };
    const auto count = static_cast<std::int32_t>(board.nodes.size());
    for (std::int32_t n = 0; n < count; ++n) {
        Node& node = board.nodes[static_cast<std::size_t>(n)];
        const TileModel& tile = *level.GetTile(node.position);
        std::int32_t partner = -1;
        // Teleports must name each other: if tile 4 targets 9, tile 9 has to be a teleport
        // targeting 4. The step pass relies on this when it uses the partner's index without
        // testing it for -1.
        if (tile.tileType == TileType::Teleport) {
            partner = nodeOfId(static_cast<const TeleportTileModel&>(tile).targetID);
            if (partner < 0 || partner == n)
                throw std::invalid_argument("SolverBoard: teleport " + TileName(tile) + " links to no other tile");
            const TileModel& other = *level.GetTile(board.nodes[static_cast<std::size_t>(partner)].position);
            if (other.tileType != TileType::Teleport || static_cast<const TeleportTileModel&>(other).targetID != tile.id)
                throw std::invalid_argument("SolverBoard: teleport " + TileName(tile) + " links to " +
                                            TileName(other) + ", which does not link back");
        }
        if (tile.tileType == TileType::Warp) {
            const auto& warp = static_cast<const WarpTileModel&>(tile);
            node.warpDirection = DirectionIndex(warp.warpDirection);
            node.warpTarget = nodeOfId(warp.targetID);
            // A missing target is tolerated only when the warp has no valid direction; later
            // passes test warpDirection alone before indexing with warpTarget.
            if (node.warpTarget < 0 && node.warpDirection >= 0)
                throw std::invalid_argument("SolverBoard: warp " + TileName(tile) + " lands on no tile");
        }
        (void)partner;
    }
    // Plain steps: into the neighbour, or through a teleport pair onto its other end.
    for (std::int32_t n = 0; n < count; ++n) {
        Node& node = board.nodes[static_cast<std::size_t>(n)];
        for (std::size_t d = 0; d < kDirections.size(); ++d) {
            const Point2D next = node.position + kDirections[d];
            if (!level.ValidatePosition(next))
                continue;
            const std::int32_t entered = nodeAt[cellIndex(next)];
            if (entered < 0)
                continue;
            std::int32_t landing = entered;
            const TileModel& enteredTile = *level.GetTile(next);
            if (enteredTile.tileType == TileType::Teleport)
                landing = nodeOfId(static_cast<const TeleportTileModel&>(enteredTile).targetID);
            // Entered is the neighbouring cell, landing is where the path continues. They differ
            // only for a teleport: stepping into 7, paired with 12, gives {7, 12}.
            node.steps[d] = {entered, landing};
        }
    }
    // The steps reversed, filed under the landing node: if node 3 enters teleport 7 and comes out
    // on 12, arrivals[12] receives {3, 7} and arrivals[7] nothing from that step.
    board.arrivals.resize(static_cast<std::size_t>(count));
    for (std::int32_t n = 0; n < count; ++n) {
        const Node& node = board.nodes[static_cast<std::size_t>(n)];
        for (const Step& step : node.steps)
            if (step.entered >= 0)
                board.arrivals[static_cast<std::size_t>(step.landing)].push_back({n, step.entered});
        if (node.warpDirection >= 0)
            board.arrivals[static_cast<std::size_t>(node.warpTarget)].push_back({n, node.warpTarget});
    }

    // Adjacency without direction, which keeps the teleport entrance as a node of its own: the
    // step 3 to 7 to 12 links 3 with 7 and 7 with 12, but not 3 with 12. On a plain step entered
    // equals landing, and the self-link is dropped.
    board.links.resize(static_cast<std::size_t>(count));
    auto link = [&](std::int32_t a, std::int32_t b) {
        if (a == b)
            return;
        board.links[static_cast<std::size_t>(a)].push_back(b);
        board.links[static_cast<std::size_t>(b)].push_back(a);
    };
    for (std::int32_t n = 0; n < count; ++n) {
        const Node& node = board.nodes[static_cast<std::size_t>(n)];
        for (const Step& step : node.steps)
            if (step.entered >= 0) {
                link(n, step.entered);
                link(step.entered, step.landing);
            }
        if (node.warpDirection >= 0)
            link(n, node.warpTarget);
    }
    // Neighbours link each other once from either side, so pairs repeat; sorting brings the
    // repeats together, as std::unique removes only adjacent ones.
    for (auto& list : board.links) {
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
    }

    board.startOccupancy.assign(static_cast<std::size_t>(count), 0);
    for (const auto& [id, tip] : level.tips) {
        // Has to come before the nodeAt lookup, which would otherwise read outside the array or
        // yield -1 as a start.
        if (!level.ValidatePosition(tip->position) || !level.GetTile(tip->position))
            throw std::invalid_argument("SolverBoard: tip " + std::to_string(id) + " stands on no tile at " +
                                        tip->position.ToString());
        const std::int32_t start = nodeAt[cellIndex(tip->position)];
        auto& occupied = board.startOccupancy[static_cast<std::size_t>(start)];
        // The count includes the tip being placed, so a node of capacity 2 accepts two tips and
        // throws on the third.
        if (++occupied > board.nodes[static_cast<std::size_t>(start)].capacity)
            throw std::invalid_argument("SolverBoard: more tips than room on " +
                                        TileName(*level.GetTile(tip->position)));
        // The colour index stays -1 for now, because it depends on the sorted colours of all tips.
        board.tips.push_back({tip->id, tip->value, start, -1});
        board.colours.push_back(tip->value);
    }
    // Tip values 7, 3, 7 become colours {3, 7} and the tips get indices 1, 0, 1. Only tip colours
    // are listed, so a destination colour that no tip has looks up as -1.
    std::sort(board.colours.begin(), board.colours.end());
    board.colours.erase(std::unique(board.colours.begin(), board.colours.end()), board.colours.end());
    for (Tip& tip : board.tips)
        tip.colourIndex = board.ColourIndex(tip.colour);
    return board;
}

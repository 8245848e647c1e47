#pragma once

#include "core/LevelModel.h"
#include "core/Point2D.h"
#include "core/TileType.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

// A level compiled for the solver: the tiles as numbered nodes with what the move rules allow on
// each, so the search never touches the level model. Only the board is read (tiles and tips);
// stored hints are ignored, so the solver proves a level independently of its recorded solution.
struct SolverBoard {
    // Who may enter a node: any colour, no colour at all (a source without a tip), or one colour.
    static constexpr std::int32_t kAnyColour = 0;
    static constexpr std::int32_t kNoColour = -1;

    // One step out of a node: `entered` is the node whose room is asked for, `landing` the node the
    // tip stands on afterwards (the exit of a teleport pair; otherwise the entered node).
    struct Step {
        std::int32_t entered = -1;
        std::int32_t landing = -1;
    };

    struct Node {
        std::int32_t tileID = -1;
        Loomkit::Utils::Math::Point2D position;
        TileType kind = TileType::Standard;
        // Paths that may cover the node at once: 2 on a crossing, else 1.
        std::uint8_t capacity = 1;
        std::int32_t colour = kAnyColour;
        bool destination = false;
        bool star = false;
        // Warp: leaving in this direction (0 N, 1 E, 2 S, 3 W) jumps to warpTarget while it has room.
        std::int32_t warpDirection = -1;
        std::int32_t warpTarget = -1;
        // The plain step to the neighbour in each direction (entered -1: no tile there).
        std::array<Step, 4> steps;
    };

    struct Tip {
        std::int32_t id = -1;
        std::int32_t colour = 0;
        std::int32_t start = -1;
        // Index of the colour in `colours`.
        std::int32_t colourIndex = -1;
    };

    // An arrival on a node: a tip standing on `from` lands here by entering `entered`.
    struct Arrival {
        std::int32_t from = -1;
        std::int32_t entered = -1;
    };

    std::vector<Node> nodes;
    // In the level's tip order.
    std::vector<Tip> tips;
    std::vector<std::int32_t> destinations;
    std::vector<std::int32_t> stars;
    // The distinct colours of the tips, rising.
    std::vector<std::int32_t> colours;
    // For each node every step (plain or warp jump) that can land on it.
    std::vector<std::vector<Arrival>> arrivals;
    // For each node the nodes one step joins it with, both ways round, ignoring direction: the
    // neighbour entered, both ends of a teleport pair, a warp and its landing tile. Every path of
    // the rules runs along these links, so a node all such paths pass is one every real path passes.
    std::vector<std::vector<std::int32_t>> links;
    // Tips standing on each node before the first move (the rules fill a tip's own tile).
    std::vector<std::uint8_t> startOccupancy;

    // Throws std::invalid_argument naming the tile when the board breaks what the rules assume: a
    // teleport whose partner is missing or does not link back, a warp without a landing tile, a
    // tip off the board or two tips on a cell with room for one.
    static SolverBoard Of(const LevelModel& level);

    // Index of the colour in `colours`, -1 when no tip has it.
    std::int32_t ColourIndex(std::int32_t colour) const;
};

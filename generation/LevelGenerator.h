#pragma once

#include "core/LevelModel.h"
#include "core/Point2D.h"
#include "core/TileType.h"
#include "generation/LevelGeneratorParameters.h"
#include "generation/LevelValidator.h"
#include "generation/ModularRandomizer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Turns a parameter set and a seed into a level, or into nothing when the board fails
// validation. It draws a board size and a colour count, grows one path per colour by a weighted
// random walk that may lay special cells, records every step as the level's own solution, places
// stars, empties the board and asks the validators.
//
// Everything random comes from the shared random source, seeded at the start of each run, so
// the order of draws below is what makes seeds reproducible: change it and every baked seed
// builds another level.
class LevelGenerator {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    // Candidate cells per tile kind for the current step, indexed by the kind's value.
    class PotentialTargets {
    public:
        std::vector<Point2D>& operator[](TileType kind) { return lists[static_cast<std::size_t>(kind)]; }
        const std::vector<Point2D>& operator[](TileType kind) const { return lists[static_cast<std::size_t>(kind)]; }
        void Clear() {
            for (auto& list : lists)
                list.clear();
        }

    private:
        std::array<std::vector<Point2D>, 9> lists;
    };

    // The kinds a path step can lay, in the order they join the randomizer.
    static constexpr TileType kStepKinds[] = {TileType::Standard, TileType::ForcedColor, TileType::Multilayer,
                                              TileType::Teleport, TileType::Warp};
    // Values of refusedBy besides a validator index.
    static constexpr std::int32_t kAccepted = -1;
    static constexpr std::int32_t kPathEndedOnSpecialCell = -2;

    // The level being built; handed to the caller when the run is accepted.
    std::unique_ptr<LevelModel> levelModel;
    LevelGeneratorParameters parameters;
    Point2D levelSize;
    std::int32_t colorCount = 0;
    std::int32_t tileID = 0;
    Loomkit::Utils::Math::ModularRandomizer<TileType> tileTypeRandomizer;
    PotentialTargets potentialTargetsDictionary;
    std::vector<std::unique_ptr<LevelValidator>> levelValidators;
    // False once some path ended on a cell that is not plain; the run is then refused.
    bool finalValidator = true;
    // Which check refused the latest run: an index into levelValidators, kPathEndedOnSpecialCell,
    // or kAccepted.
    std::int32_t refusedBy = kAccepted;

    LevelGenerator() = default;
    LevelGenerator(const LevelGenerator&) = delete;
    LevelGenerator& operator=(const LevelGenerator&) = delete;

    // Stores the parameters and builds the validators for them.
    void Initialize(const LevelGeneratorParameters& levelGeneratorParameters);
    // One run: the finished level, or null when it was refused. The shared random source is
    // reseeded from the clock afterwards.
    std::unique_ptr<LevelModel> Generate(std::int32_t seed);
    void InitializeValidators();

    // The steps of a run, public for tests.
    void InitializeRandomGenerator(std::int32_t seed);
    void ResetRandomGenerator();
    void RandomBasicParameters();
    void InitializeStructures();
    void GeneratePaths();
    Point2D FindIsolatedPosition();
    // Grows the path whose head is invoker until it ends. pathCount stays as given for the
    // whole path; it only takes part in the comparisons with maxPathLength.
    void RecursivlyGeneratePath(TileModel* invoker, std::int32_t pathCount);
    bool FindPotentialTargets(const TileModel& invoker, std::int32_t pathCount);
    void MuteImpossibleTileTypes();
    void UnmuteTileTypes();
    void FinishPath(TileModel& finisher);
    void InitializeTilesAndTips();
    bool Validate(std::int32_t seed);
    // Empty cells, other than excludedPosition, that have an empty neighbour other than
    // excludedPosition; x outer, y inner.
    std::vector<Point2D> FindPossibleTeleportPositions(Point2D excludedPosition) const;
    // Empty cells on the opposite edge of the board, row partner first.
    std::vector<Point2D> FindPossibleWarpPositions(Point2D currentPosition) const;
    static Point2D FindWarpDirection(Point2D source, Point2D target) { return (source - target).Normalize(); }
    void AddStars();

    // Puts a tile on an empty cell of the level being built. Steps and tests add tiles only
    // through here so the running counts stay right.
    TileModel* AddTile(std::unique_ptr<TileModel> tile);
    // Same answer as !FindPossibleTeleportPositions(q).empty() for an empty cell q, in constant time.
    bool HasTeleportExit(Point2D q) const;

private:
    // The tile of a cell known to be on the board, without the level's bounds check (hot loop).
    TileModel* Cell(Point2D position) const {
        return levelModel->tiles[static_cast<std::size_t>(position.x)][static_cast<std::size_t>(position.y)].get();
    }
    TileModel* ReplaceTile(std::unique_ptr<TileModel> tile);
    void RecordHint(TipModel& tip, TileModel& source, Point2D direction, TileModel& destination,
                    TileModel* secondaryDestination);
    std::size_t CellIndex(Point2D position) const {
        return static_cast<std::size_t>(position.x) * static_cast<std::size_t>(levelSize.y) +
               static_cast<std::size_t>(position.y);
    }
    // Empty in-board neighbours of a cell on the board, kept up to date by AddTile.
    std::int32_t CountEmptyNeighbours(Point2D position) const { return emptyNeighbourCounts[CellIndex(position)]; }
    template <typename F> void ForEachWarpPartner(Point2D currentPosition, F&& visit) const;
    TileModel* LayTeleport(TipModel& tip, TileModel& head, Point2D entry);
    TileModel* LayWarp(TipModel& tip, TileModel& head, Point2D entry);

    // Pairs of side-by-side empty cells on the board, kept up to date by AddTile.
    std::int32_t emptyAdjacencies = 0;
    // Per cell (CellIndex) the number of its empty in-board neighbours.
    std::vector<std::int32_t> emptyNeighbourCounts;
    // Position of each tile id handed out in this run (tiles never move, ids are unique).
    std::vector<Point2D> tilePositions;
    // Reused between runs to avoid allocating in the hot loop.
    std::vector<Point2D> emptyScratch;
    std::vector<Point2D> isolatedScratch;
    std::vector<TileModel*> plainScratch;
};

#pragma once

#include "core/LevelModel.h"
#include "core/Point2D.h"
#include "core/TileType.h"
#include "generation/GeneratorBoard.h"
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
//
// A run works on the flat GeneratorBoard and reuses its buffers, so a refused run allocates
// nothing once the buffers have grown; only a run that passes the cheap checks becomes a
// LevelModel (the replay check and the caller need one).
class LevelGenerator {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    // Candidate cells of one tile kind for the current step: a subset of the head's neighbours, in
    // the order N, E, S, W.
    class CandidateList {
    public:
        CandidateList(const Point2D* neighbours, std::uint32_t directions)
            : neighbours(neighbours), directions(directions) {}
        bool empty() const { return directions == 0; }
        std::size_t size() const { return kBitCounts[directions]; }
        Point2D operator[](std::size_t i) const {
            std::uint32_t rest = directions;
            for (; i > 0; --i)
                rest &= rest - 1;
            return neighbours[kLowestBit[rest]];
        }

    private:
        static constexpr std::uint8_t kBitCounts[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};
        static constexpr std::uint8_t kLowestBit[16] = {0, 0, 1, 0, 2, 0, 1, 0, 3, 0, 1, 0, 2, 0, 1, 0};
        const Point2D* neighbours;
        std::uint32_t directions;
    };

    // Candidate cells per tile kind for the current step, indexed by the kind's value: one bit per
    // neighbour direction and kind, so the unpredictable candidate tests need no branches.
    class PotentialTargets {
    public:
        CandidateList operator[](TileType kind) const {
            return {neighbours.data(), directions[static_cast<std::size_t>(kind)]};
        }
        void Clear() { directions = {}; }
        // The neighbour in direction d (0 to 3 for N, E, S, W).
        void SetNeighbour(std::size_t d, Point2D position) { neighbours[d] = position; }
        // The directions (bit d for neighbour d) whose neighbours are candidates of the kind.
        void SetCandidates(TileType kind, std::uint32_t candidateDirections) {
            directions[static_cast<std::size_t>(kind)] = candidateDirections;
        }

    private:
        std::array<Point2D, 4> neighbours{};
        std::array<std::uint32_t, 9> directions{};
    };

    // Values of refusedBy besides a validator index.
    static constexpr std::int32_t kAccepted = -1;
    static constexpr std::int32_t kPathEndedOnSpecialCell = -2;

    // The level of the latest run, built once a check needed it or the run was accepted (and then
    // handed to the caller); null otherwise. BuildLevelModel shows any run's board.
    std::unique_ptr<LevelModel> levelModel;
    // The board being built.
    GeneratorBoard board;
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

    // The steps of a run, public for tests. Paths are grown from the cell of their head.
    void InitializeRandomGenerator(std::int32_t seed);
    void ResetRandomGenerator();
    void RandomBasicParameters();
    void InitializeStructures();
    void GeneratePaths();
    Point2D FindIsolatedPosition();
    // Grows the path of the current tip from its head at invoker until it ends. pathCount stays as
    // given for the whole path; it only takes part in the comparisons with maxPathLength.
    void RecursivlyGeneratePath(Point2D invoker, std::int32_t pathCount);
    bool FindPotentialTargets(Point2D invoker, std::int32_t pathCount);
    void MuteImpossibleTileTypes();
    void UnmuteTileTypes();
    void FinishPath(Point2D finisher);
    void InitializeTilesAndTips();
    // Asks the validators in order; the first refusal sets refusedBy. A run already refused for a
    // path that ended on a special cell is not replayed: its level model is never built.
    bool Validate(std::int32_t seed);
    // Empty cells, other than excludedPosition, that have an empty neighbour other than
    // excludedPosition; x outer, y inner.
    std::vector<Point2D> FindPossibleTeleportPositions(Point2D excludedPosition) const;
    // Empty cells on the opposite edge of the board, row partner first.
    std::vector<Point2D> FindPossibleWarpPositions(Point2D currentPosition) const;
    static Point2D FindWarpDirection(Point2D source, Point2D target) { return (source - target).Normalize(); }
    void AddStars();

    // Same answer as !FindPossibleTeleportPositions(q).empty() for an empty cell q, in constant time.
    bool HasTeleportExit(Point2D q) const;
    // The board of the latest run as a level (for a refused run too), built anew on each call.
    std::unique_ptr<LevelModel> BuildLevelModel() const { return board.ToLevelModel(); }

private:
    // Up to two partners, row partner first; writes nothing for an inner cell.
    struct WarpPartners {
        std::array<Point2D, 2> cells{};
        std::size_t count = 0;
    };
    WarpPartners FindWarpPartners(Point2D currentPosition) const;
    // Same answer as FindWarpPartners(q).count > 0, for the candidate test.
    bool HasWarpPartner(Point2D q) const {
        const std::int32_t w = board.size.x, h = board.size.y;
        return (q.x == 0 && board.IsEmpty({w - 1, q.y})) || (q.x == w - 1 && board.IsEmpty({0, q.y})) ||
               (q.y == 0 && board.IsEmpty({q.x, h - 1})) || (q.y == h - 1 && board.IsEmpty({q.x, 0}));
    }
    Point2D LayPlainOrForced(TileType kind, Point2D head, Point2D position);
    Point2D LayCrossing(Point2D head, Point2D position);
    Point2D LayTeleport(Point2D head, Point2D entry);
    Point2D LayWarp(Point2D head, Point2D entry);
    void RecordHint(Point2D source, Point2D direction, Point2D destination, std::int32_t secondaryDestinationID);

    // Index into board.tips of the path being grown.
    std::size_t currentTip = 0;
    // The cell the latest move of that path came from (Point2D::minusOne before its first move).
    Point2D previousCell = Point2D::minusOne;
};

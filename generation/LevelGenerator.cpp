/*
 * Builds a level from a seed by random walks on a reusable flat board and returns it only if no
 * check refuses it. Generate seeds the shared random source, draws size and colour count, clears
 * the state, lays the paths, adds stars, puts tips and colours back to their start and validates.
 * Each round of a path collects the cells every kind could use, draws a kind and a cell, lays it
 * and records the move as a hint. Adding, dropping or reordering a draw changes the level a seed
 * gives.
 */
#include "generation/LevelGenerator.h"

#include "engine/base/Random.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

using Loomkit::Utils::Math::Point2D;

namespace {

constexpr Point2D kNeighbourSteps[] = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};

// Resets the shared source from the clock even when a run throws half-way.
struct ClockReseed {
    LevelGenerator& generator;
    ~ClockReseed() { generator.ResetRandomGenerator(); }
};

Point2D DrawFrom(const LevelGenerator::CandidateList& list) {
    return list[static_cast<std::size_t>(Loom::Random::Range(0, static_cast<std::int32_t>(list.size())))];
}

} // namespace

void LevelGenerator::Initialize(const LevelGeneratorParameters& levelGeneratorParameters) {
    parameters = levelGeneratorParameters;
    InitializeValidators();
}

// The position in this list is what Validate stores in refusedBy, so reordering changes the
// meaning of that number. Limits are handed over at construction, so this must run again after the
// parameters change.
void LevelGenerator::InitializeValidators() {
    levelValidators.clear();
    levelValidators.push_back(std::make_unique<NotBannedSeedValidator>());
    levelValidators.push_back(std::make_unique<LevelDimensionsValidator>());
    levelValidators.push_back(std::make_unique<MultilayerValidator>());
    levelValidators.push_back(std::make_unique<EmptyTilesValidator>(parameters.maxEmptyTiles));
    levelValidators.push_back(std::make_unique<StarNumberValidator>(parameters.starCount));
    levelValidators.push_back(std::make_unique<SourceNearDestinationValidator>());
    levelValidators.push_back(std::make_unique<LevelWinnableValidator>());
}

std::unique_ptr<LevelModel> LevelGenerator::Generate(std::int32_t seed) {
    ClockReseed reseed{*this};
    InitializeRandomGenerator(seed);
    RandomBasicParameters();
    InitializeStructures();
    GeneratePaths();
    AddStars();
    InitializeTilesAndTips();
    const bool valid = Validate(seed);
    // When a validator refused the run, refusedBy already holds its index and is left alone.
    if (valid && !finalValidator)
        refusedBy = kPathEndedOnSpecialCell;
    if (!valid || !finalValidator) {
        levelModel.reset();
        return nullptr;
    }
    if (!levelModel)
        levelModel = board.ToLevelModel();
    return std::move(levelModel);
}

void LevelGenerator::InitializeRandomGenerator(std::int32_t seed) {
    Loom::Random::Seed(seed);
}

void LevelGenerator::ResetRandomGenerator() {
    using namespace std::chrono;
    const auto milliseconds = static_cast<std::uint64_t>(
        duration_cast<std::chrono::milliseconds>(system_clock::now().time_since_epoch()).count());
    Loom::Random::Seed(static_cast<std::int32_t>(static_cast<std::uint32_t>(milliseconds ^ (milliseconds >> 32))));
}

void LevelGenerator::RandomBasicParameters() {
    const std::int32_t width = Loom::Random::Range(parameters.minXSize, parameters.maxXSize + 1);
    // Height is drawn from the width upward, so a board is at least as high as it is wide: width 5
    // with maxYSize 8 gives 5 to 8 rows.
    const std::int32_t height = Loom::Random::Range(width, parameters.maxYSize + 1);
    colorCount = Loom::Random::Range(parameters.minColors, parameters.maxColors + 1);
    levelSize = Point2D{width, height};
}

void LevelGenerator::InitializeStructures() {
    levelModel.reset();
    board.Reset(levelSize);
    tileID = 0;
    finalValidator = true;
    refusedBy = kAccepted;
    currentTip = 0;
    previousCell = Point2D::minusOne;

    // The pool is refilled for each run, since kinds can leave it while paths are laid. A special
    // kind without a positive priority is not added, and FindPotentialTargets then skips its
    // tests.
    tileTypeRandomizer.Clear();
    const LevelGeneratorParameters& p = parameters;
    tileTypeRandomizer.Add(TileType::Standard, 2, p.standardPriority, p.standardProbabilityDrop, true);
    if (p.forcedColorPriority > 0.0f)
        tileTypeRandomizer.Add(TileType::ForcedColor, p.maxForcedColor, p.forcedColorPriority,
                               p.forcedColorProbabilityDrop);
    if (p.multilayerPriority > 0.0f)
        tileTypeRandomizer.Add(TileType::Multilayer, p.maxMultilayer, p.multilayerPriority,
                               p.multilayerProbabilityDrop);
    if (p.teleportPriority > 0.0f)
        tileTypeRandomizer.Add(TileType::Teleport, 1, p.teleportPriority, 1.0f);
    if (p.warpPriority > 0.0f)
        tileTypeRandomizer.Add(TileType::Warp, p.maxWarp, p.warpPriority, p.warpProbabilityDrop);
    tileTypeRandomizer.Initialize();

    potentialTargetsDictionary.Clear();
}

void LevelGenerator::GeneratePaths() {
    for (std::int32_t i = 0; i < colorCount; ++i) {
        const Point2D p = FindIsolatedPosition();
        if (p == Point2D::minusOne)
            continue;
        // A start with no empty neighbour is given up and its colour skipped, not retried. Values
        // can then have a gap: if i = 1 is skipped, the tips may carry 1 and 3.
        if (board.EmptyNeighbours(p) == 0)
            continue;
        const std::int32_t value = i + 1;
        board.Place(p, TileType::Source, tileID++, 0, value);
        currentTip = board.tips.size();
        // A new path has no cell behind it. The off-board value keeps the last source cell of the
        // previous path from being excluded.
        previousCell = Point2D::minusOne;
        board.tips.push_back({i, value, p, p, static_cast<std::int32_t>(board.hints.size()), 0});
        RecursivlyGeneratePath(p, 1);
    }
}

Point2D LevelGenerator::FindIsolatedPosition() {
    const GeneratorBoard::CellSet& empty = board.emptyCells;
    if (empty.size() == 0)
        return Point2D::minusOne;
    const GeneratorBoard::CellSet& pool = board.isolatedCells.size() > 0 ? board.isolatedCells : empty;
    return board.PositionOf(pool.Nth(Loom::Random::Range(0, pool.size())));
}

void LevelGenerator::RecursivlyGeneratePath(Point2D invoker, std::int32_t pathCount) {
    // A loop rather than recursion: a path on a large board must not exhaust the stack. Each
    // round is one call of the recursive description, with pathCount passed on unchanged.
    while (true) {
        // pathCount keeps the value it came in with, so this test gives the same answer every
        // round: called with 1, a maxPathLength of 1 ends the path on its source.
        if (pathCount >= parameters.maxPathLength) {
            FinishPath(invoker);
            return;
        }
        // Drawn before the head's kind is looked at, so a head that cannot finish still uses up a
        // draw. Only a plain head may finish by chance; any other goes on while it has a target.
        const float r = Loom::Random::Range(0.0f, 1.0f);
        if (r <= parameters.finishProbability && board.At(invoker).tileType == TileType::Standard) {
            FinishPath(invoker);
            return;
        }
        // With nowhere to go the path ends where it stands, and FinishPath marks the run for
        // refusal if that cell is not plain.
        if (!FindPotentialTargets(invoker, pathCount)) {
            FinishPath(invoker);
            return;
        }
        // Muting limits the draw to kinds that have a cell to use. It must be undone before the
        // next round, as FindPotentialTargets passes over muted entries.
        MuteImpossibleTileTypes();
        const TileType kind = tileTypeRandomizer.GetRandom();
        UnmuteTileTypes();
        const CandidateList candidates = potentialTargetsDictionary[kind];
        if (candidates.empty())
            throw std::logic_error("LevelGenerator: the randomizer chose a kind without candidates");
        const Point2D position = DrawFrom(candidates);

        switch (kind) {
        case TileType::Standard:
        case TileType::ForcedColor:
            invoker = LayPlainOrForced(kind, invoker, position);
            break;
        case TileType::Multilayer:
            invoker = LayCrossing(invoker, position);
            break;
        case TileType::Teleport:
            invoker = LayTeleport(invoker, position);
            break;
        case TileType::Warp:
            invoker = LayWarp(invoker, position);
            break;
        default:
            throw std::logic_error("LevelGenerator: the randomizer chose tile type " +
                                   std::to_string(static_cast<std::int32_t>(kind)));
        }
    }
}

Point2D LevelGenerator::LayPlainOrForced(TileType kind, Point2D head, Point2D position) {
    GeneratorBoard::Tip& tip = board.tips[currentTip];
    // A plain tile keeps parameter 0 in records; a forced-colour tile is forced to the path's colour.
    board.Place(position, kind, tileID++, kind == TileType::ForcedColor ? tip.value : 0, tip.value);
    tip.position = position;
    RecordHint(head, position - head, position, -1);
    return position;
}

// The crossed plain tile keeps its id, so the hints of its own path still name it; its colour
// stays the cell's first layer.
Point2D LevelGenerator::LayCrossing(Point2D head, Point2D position) {
    // No new id is used up. Once the cell is no longer Standard, FindPotentialTargets does not
    // offer it for a second crossing.
    board.ChangeKind(position, TileType::Multilayer);
    board.tips[currentTip].position = position;
    RecordHint(head, position - head, position, -1);
    return position;
}

// Lays a linked pair, each end holding the other's id: from tileID 7 the entry gets id 7 and
// parameter 8, the exit id 8 and parameter 7, and tileID becomes 9. One hint covers both, with the
// exit as secondary destination.
Point2D LevelGenerator::LayTeleport(Point2D head, Point2D entry) {
    GeneratorBoard::Tip& tip = board.tips[currentTip];
    const std::int32_t n = tileID;
    board.Place(entry, TileType::Teleport, n, n + 1, tip.value);
    tileID = n + 1;

    // With the entry laid, the exits are the empty cells that keep an empty neighbour.
    const GeneratorBoard::CellSet& exits = board.exitCells;
    // HasTeleportExit has already made sure of an exit before the entry was offered, so an empty
    // set here means the board's counts disagree.
    if (exits.size() == 0)
        throw std::logic_error("LevelGenerator: a teleport candidate without an exit");
    const Point2D exit = board.PositionOf(exits.Nth(Loom::Random::Range(0, exits.size())));
    board.Place(exit, TileType::Teleport, n + 1, n, tip.value);
    tileID = n + 2;
    tip.position = exit;
    RecordHint(head, entry - head, entry, n + 1);
    return exit;
}

// A warp takes two hints where a teleport takes one: the step onto the entry, then the move from
// entry to exit. The second makes the entry the previous cell.
Point2D LevelGenerator::LayWarp(Point2D head, Point2D entry) {
    const WarpPartners partners = FindWarpPartners(entry);
    if (partners.count == 0)
        throw std::logic_error("LevelGenerator: a warp candidate without a partner");
    const Point2D exit =
        partners.cells[static_cast<std::size_t>(Loom::Random::Range(0, static_cast<std::int32_t>(partners.count)))];
    const Point2D direction = FindWarpDirection(entry, exit);
    // On a board one column wide, FindWarpPartners can offer the entry itself as partner. Checking
    // before the first Place means nothing of the warp is laid when this throws.
    if (!LevelModel::ValidateDirection(direction))
        throw std::logic_error("LevelGenerator: warps need a board at least two columns wide and two rows high");

    GeneratorBoard::Tip& tip = board.tips[currentTip];
    const std::int32_t n = tileID;
    board.Place(entry, TileType::Warp, n, n + 1, tip.value).parameter2 =
        static_cast<std::int32_t>(direction.ToDirection());
    tileID = n + 1;
    RecordHint(head, entry - head, entry, -1);

    board.Place(exit, TileType::Warp, n + 1, n, tip.value).parameter2 =
        static_cast<std::int32_t>(direction.Opposite().ToDirection());
    tileID = n + 2;
    tip.position = exit;
    RecordHint(entry, direction, exit, -1);
    return exit;
}

// Both cells must already hold their tiles, since the ids are read from the board. A path is
// finished before the next begins, so its hints stay contiguous and raising hintCount is enough to
// extend the tip's range.
void LevelGenerator::RecordHint(Point2D source, Point2D direction, Point2D destination,
                                std::int32_t secondaryDestinationID) {
    GeneratorBoard::Tip& tip = board.tips[currentTip];
    previousCell = source;
    SerializedGameplayEventData hint;
    hint.tipID = tip.id;
    hint.sourceID = board.At(source).id;
    hint.direction = direction;
    hint.destinationID = board.At(destination).id;
    hint.secondaryDestinationID = secondaryDestinationID;
    hint.hintSize = 1.0f;
    board.hints.push_back(hint);
    ++tip.hintCount;
}

// Sorts the cells around the head into candidates per kind and tells whether the randomizer has a
// kind it can draw, which must hold before GetRandom is called.
bool LevelGenerator::FindPotentialTargets(Point2D invoker, std::int32_t pathCount) {
    // Kinds that have left the randomizer's pool are never chosen, so their candidates are not
    // looked for (the teleport and warp tests are the costly ones).
    std::uint32_t kindsInPool = 0;
    for (const auto& entry : tileTypeRandomizer.randomableObjects)
        kindsInPool |= 1u << static_cast<std::uint32_t>(entry.item);
    auto inPool = [&](TileType kind) { return (kindsInPool >> static_cast<std::uint32_t>(kind)) & 1u; };

    // A path never turns straight back onto the cell it came from: the source of its latest move.
    const Point2D previous = previousCell;
    const std::int64_t maxPathLength = parameters.maxPathLength;
    // One step short of the limit only plain tiles are offered: pathCount 1 with maxPathLength 2
    // rules out special cells and crossings, while maxPathLength 3 allows both.
    const bool specialCellsOffered = maxPathLength != static_cast<std::int64_t>(pathCount) + 1;
    const bool forcedOffered = specialCellsOffered && inPool(TileType::ForcedColor);
    const bool teleportsOffered = specialCellsOffered && inPool(TileType::Teleport);
    const bool warpsOffered = specialCellsOffered && inPool(TileType::Warp);
    const bool crossingsOffered = pathCount < maxPathLength - 1 && inPool(TileType::Multilayer);
    // One bit per neighbour direction: empty cells, plain cells, and the empty cells that pass
    // the teleport and warp tests.
    std::uint32_t empty = 0, plain = 0, teleports = 0, warps = 0;
    PotentialTargets& targets = potentialTargetsDictionary;
    const auto width = static_cast<std::uint32_t>(board.size.x), height = static_cast<std::uint32_t>(board.size.y);
    for (std::uint32_t d = 0; d < 4; ++d) {
        const Point2D q = invoker + kNeighbourSteps[d];
        // The cast turns -1 into 4294967295, so one comparison per axis catches both edges. A
        // skipped direction leaves its bit 0 in every mask.
        if (static_cast<std::uint32_t>(q.x) >= width || static_cast<std::uint32_t>(q.y) >= height || q == previous)
            continue;
        targets.SetNeighbour(d, q);
        const TileType kind = board.At(q).tileType;
        const bool isEmpty = kind == TileType::Empty;
        empty |= static_cast<std::uint32_t>(isEmpty) << d;
        plain |= static_cast<std::uint32_t>(kind == TileType::Standard) << d;
        if (teleportsOffered)
            teleports |= static_cast<std::uint32_t>(isEmpty && HasTeleportExit(q)) << d;
        if (warpsOffered && isEmpty)
            warps |= static_cast<std::uint32_t>(HasWarpPartner(q)) << d;
    }
    targets.SetCandidates(TileType::Standard, empty);
    targets.SetCandidates(TileType::ForcedColor, forcedOffered ? empty : 0);
    targets.SetCandidates(TileType::Teleport, teleports);
    targets.SetCandidates(TileType::Warp, warps);
    // An existing plain cell can be crossed.
    targets.SetCandidates(TileType::Multilayer, crossingsOffered ? plain : 0);
    for (const auto& entry : tileTypeRandomizer.randomableObjects)
        if (entry.count() > 0 && !entry.muted && !potentialTargetsDictionary[entry.item].empty())
            return true;
    return false;
}

void LevelGenerator::MuteImpossibleTileTypes() {
    for (auto& entry : tileTypeRandomizer.randomableObjects)
        if (potentialTargetsDictionary[entry.item].empty())
            entry.muted = true;
}

void LevelGenerator::UnmuteTileTypes() {
    for (auto& entry : tileTypeRandomizer.randomableObjects)
        entry.muted = false;
}

// Turns the last cell of a path into its destination. An end on any kind but plain, the source
// included, spoils the run, yet generation goes on and Generate refuses the result at the end.
void LevelGenerator::FinishPath(Point2D finisher) {
    if (board.At(finisher).tileType != TileType::Standard)
        finalValidator = false;
    // The destination takes the finisher's id and is forced to the colour that filled it.
    GeneratorBoard::Cell& cell = board.ChangeKind(finisher, TileType::Destination);
    cell.parameter1 = cell.value;
    // Clears the direction left over when the path ended on a warp.
    cell.parameter2 = 0;
}

// Must follow the paths, since FinishPath reads the cell colours, and precede validation, which
// may turn the board into a model. Destinations and forced-colour tiles keep their colour in
// parameter1.
void LevelGenerator::InitializeTilesAndTips() {
    for (GeneratorBoard::Cell& cell : board.cells)
        cell.value = 0;
    for (GeneratorBoard::Tip& tip : board.tips)
        tip.position = tip.source;
}

// Asks the validators in list order and stops at the first refusal. An empty answer from
// ValidateBoard means the full model is needed; it is built once and shared by later validators.
bool LevelGenerator::Validate(std::int32_t seed) {
    for (std::size_t i = 0; i < levelValidators.size(); ++i) {
        LevelValidator& validator = *levelValidators[i];
        std::optional<bool> answer = validator.ValidateBoard(board, seed);
        if (!answer) {
            // The run is lost anyway, so the model is not built; returning true lets Generate
            // record the path's end as the reason.
            if (!finalValidator)
                return true;
            if (!levelModel)
                levelModel = board.ToLevelModel();
            answer = validator.Validate(*levelModel, seed);
        }
        if (!*answer) {
            refusedBy = static_cast<std::int32_t>(i);
            return false;
        }
    }
    return true;
}

// Three empty cells in a row make two pairs. Taking the middle one leaves 2 - 2 = 0, so no exit;
// taking an end one leaves 2 - 1 = 1. This holds only for an empty q, which FindPotentialTargets
// checks first.
bool LevelGenerator::HasTeleportExit(Point2D q) const {
    // An exit exists when two side-by-side empty cells remain once q is taken: every empty pair
    // except those that include q.
    return board.emptyAdjacencies - board.EmptyNeighbours(q) > 0;
}

// Finds by a full scan the exits that remain once excludedPosition is taken, in the same order as
// cell indices run.
std::vector<Point2D> LevelGenerator::FindPossibleTeleportPositions(Point2D excludedPosition) const {
    std::vector<Point2D> exits;
    for (std::int32_t x = 0; x < board.size.x; ++x) {
        for (std::int32_t y = 0; y < board.size.y; ++y) {
            const Point2D c{x, y};
            if (c == excludedPosition || !board.IsEmpty(c))
                continue;
            for (Point2D step : kNeighbourSteps) {
                const Point2D q = c + step;
                if (board.Contains(q) && q != excludedPosition && board.IsEmpty(q)) {
                    exits.push_back(c);
                    break;
                }
            }
        }
    }
    return exits;
}

// Partners lie on the opposite edge in the same row or column, so an inner cell has none and a
// corner can have two: on a 5 by 7 board (0, 0) pairs with (4, 0) and (0, 6), if they are empty.
LevelGenerator::WarpPartners LevelGenerator::FindWarpPartners(Point2D currentPosition) const {
    WarpPartners partners;
    const std::int32_t x = currentPosition.x, y = currentPosition.y;
    const std::int32_t w = board.size.x, h = board.size.y;
    auto offer = [&](Point2D partner) {
        if (board.IsEmpty(partner))
            partners.cells[partners.count++] = partner;
    };
    if (x == 0)
        offer({w - 1, y});
    else if (x != w - 1 && y != 0 && y != h - 1)
        return partners;
    if (x == w - 1)
        offer({0, y});
    if (y == 0)
        offer({x, h - 1});
    if (y == h - 1)
        offer({x, 0});
    return partners;
}

std::vector<Point2D> LevelGenerator::FindPossibleWarpPositions(Point2D currentPosition) const {
    const WarpPartners partners = FindWarpPartners(currentPosition);
    return {partners.cells.begin(), partners.cells.begin() + static_cast<std::ptrdiff_t>(partners.count)};
}

// Runs after the paths, so the cells they ended on are already destinations. Each star leaves the
// plain set as it is laid, so no cell is drawn twice; when the set runs out, fewer than starCount
// are laid.
void LevelGenerator::AddStars() {
    GeneratorBoard::CellSet& plain = board.plainCells;
    for (std::int32_t s = 0; s < parameters.starCount; ++s) {
        if (plain.size() == 0)
            return;
        const std::int32_t star = plain.Nth(Loom::Random::Range(0, plain.size()));
        board.ChangeKind(board.PositionOf(star), TileType::Star);
    }
}

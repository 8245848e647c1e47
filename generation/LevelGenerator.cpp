#include "generation/LevelGenerator.h"

#include "core/GameplayEventDataFactory.h"
#include "core/MultilayerTileModel.h"
#include "core/TeleportTileModel.h"
#include "core/TileFactory.h"
#include "core/WarpTileModel.h"
#include "engine/base/Random.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

using Loomkit::Utils::Math::DirectionTetra;
using Loomkit::Utils::Math::Point2D;

namespace {

constexpr Point2D kNeighbourSteps[] = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};

// The in-board neighbours of a cell in the order N, E, S, W, without allocating.
struct Neighbours {
    std::array<Point2D, 4> cells;
    std::size_t count = 0;

    Neighbours(const LevelModel& level, Point2D position) {
        for (Point2D step : kNeighbourSteps) {
            const Point2D next = position + step;
            if (level.ValidatePosition(next))
                cells[count++] = next;
        }
    }
    void Remove(Point2D position) {
        for (std::size_t i = 0; i < count; ++i) {
            if (cells[i] == position) {
                for (std::size_t j = i + 1; j < count; ++j)
                    cells[j - 1] = cells[j];
                --count;
                return;
            }
        }
    }
    const Point2D* begin() const { return cells.data(); }
    const Point2D* end() const { return cells.data() + count; }
};

// Resets the shared source from the clock even when a run throws half-way.
struct ClockReseed {
    LevelGenerator& generator;
    ~ClockReseed() { generator.ResetRandomGenerator(); }
};

} // namespace

void LevelGenerator::Initialize(const LevelGeneratorParameters& levelGeneratorParameters) {
    parameters = levelGeneratorParameters;
    InitializeValidators();
}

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
    if (valid && !finalValidator)
        refusedBy = kPathEndedOnSpecialCell;
    if (!valid || !finalValidator)
        return nullptr;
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
    const std::int32_t height = Loom::Random::Range(width, parameters.maxYSize + 1);
    colorCount = Loom::Random::Range(parameters.minColors, parameters.maxColors + 1);
    levelSize = Point2D{width, height};
}

void LevelGenerator::InitializeStructures() {
    levelModel = std::make_unique<LevelModel>(levelSize);
    tileID = 0;
    finalValidator = true;
    refusedBy = kAccepted;
    emptyAdjacencies = (levelSize.x - 1) * levelSize.y + levelSize.x * (levelSize.y - 1);
    emptyNeighbourCounts.assign(static_cast<std::size_t>(std::max(0, levelSize.x * levelSize.y)), 0);
    for (std::int32_t x = 0; x < levelSize.x; ++x)
        for (std::int32_t y = 0; y < levelSize.y; ++y)
            emptyNeighbourCounts[CellIndex({x, y})] = static_cast<std::int32_t>(Neighbours(*levelModel, {x, y}).count);
    tilePositions.assign(emptyNeighbourCounts.size(), Point2D::minusOne);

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

TileModel* LevelGenerator::AddTile(std::unique_ptr<TileModel> tile) {
    const Point2D position = tile->position;
    const bool wasEmpty = levelModel->ValidatePosition(position) && !Cell(position);
    TileModel* added = levelModel->AddTile(std::move(tile));
    if (wasEmpty) {
        emptyAdjacencies -= CountEmptyNeighbours(position);
        for (Point2D q : Neighbours(*levelModel, position))
            --emptyNeighbourCounts[CellIndex(q)];
    }
    if (added->id >= 0) {
        const auto index = static_cast<std::size_t>(added->id);
        if (tilePositions.size() <= index)
            tilePositions.resize(index + 1, Point2D::minusOne);
        tilePositions[index] = position;
    }
    return added;
}

// Puts a tile back on the cell another tile was just taken from: the board's shape is unchanged.
TileModel* LevelGenerator::ReplaceTile(std::unique_ptr<TileModel> tile) {
    return levelModel->AddTile(std::move(tile));
}

void LevelGenerator::GeneratePaths() {
    for (std::int32_t i = 0; i < colorCount; ++i) {
        const Point2D p = FindIsolatedPosition();
        if (p == Point2D::minusOne)
            continue;
        if (CountEmptyNeighbours(p) == 0)
            continue;
        auto source = TileFactory::CreateTileModel(TileType::Source, tileID++, p, 0, 0);
        auto tip = std::make_unique<TipModel>(i, i + 1, p);
        source->Fill(tip->value, tip->id);
        TileModel* added = AddTile(std::move(source));
        levelModel->AddTip(std::move(tip));
        RecursivlyGeneratePath(added, 1);
    }
}

Point2D LevelGenerator::FindIsolatedPosition() {
    emptyScratch.clear();
    isolatedScratch.clear();
    for (std::int32_t x = 0; x < levelSize.x; ++x) {
        for (std::int32_t y = 0; y < levelSize.y; ++y) {
            if (Cell({x, y}))
                continue;
            emptyScratch.emplace_back(x, y);
            const bool inner = x > 0 && y > 0 && x < levelSize.x - 1 && y < levelSize.y - 1;
            if (inner && !Cell({x, y + 1}) && !Cell({x + 1, y}) && !Cell({x, y - 1}) && !Cell({x - 1, y}))
                isolatedScratch.emplace_back(x, y);
        }
    }
    if (emptyScratch.empty())
        return Point2D::minusOne;
    const auto& pool = isolatedScratch.empty() ? emptyScratch : isolatedScratch;
    return pool[static_cast<std::size_t>(Loom::Random::Range(0, static_cast<std::int32_t>(pool.size())))];
}

void LevelGenerator::RecursivlyGeneratePath(TileModel* invoker, std::int32_t pathCount) {
    // A loop rather than recursion: a path on a large board must not exhaust the stack. Each
    // round is one call of the recursive description, with pathCount passed on unchanged.
    while (true) {
        if (pathCount >= parameters.maxPathLength) {
            FinishPath(*invoker);
            return;
        }
        const float r = Loom::Random::Range(0.0f, 1.0f);
        if (r <= parameters.finishProbability && invoker->tileType == TileType::Standard) {
            FinishPath(*invoker);
            return;
        }
        if (!FindPotentialTargets(*invoker, pathCount)) {
            FinishPath(*invoker);
            return;
        }
        MuteImpossibleTileTypes();
        const TileType kind = tileTypeRandomizer.GetRandom();
        UnmuteTileTypes();
        const std::vector<Point2D>& candidates = potentialTargetsDictionary[kind];
        if (candidates.empty())
            throw std::logic_error("LevelGenerator: the randomizer chose a kind without candidates");
        const Point2D position =
            candidates[static_cast<std::size_t>(Loom::Random::Range(0, static_cast<std::int32_t>(candidates.size())))];
        TipModel& tip = *levelModel->tips.At(invoker->LastTipID());

        TileModel* head = nullptr;
        switch (kind) {
        case TileType::Standard:
        case TileType::ForcedColor: {
            auto tile = TileFactory::CreateTileModel(kind, tileID++, position, tip.value, 0);
            tile->Fill(tip.value, tip.id);
            head = AddTile(std::move(tile));
            tip.position = position;
            RecordHint(tip, *invoker, position - invoker->position, *head, nullptr);
            break;
        }
        case TileType::Multilayer: {
            // The crossed plain tile keeps its id, so the hints of its own path still name it.
            const auto old = levelModel->PopTile(position);
            auto tile = std::make_unique<MultilayerTileModel>(old->id, position);
            tile->Fill(old->value, old->LastTipID());
            tile->Fill(tip.value, tip.id);
            head = ReplaceTile(std::move(tile));
            tip.position = position;
            RecordHint(tip, *invoker, position - invoker->position, *head, nullptr);
            break;
        }
        case TileType::Teleport:
            head = LayTeleport(tip, *invoker, position);
            break;
        case TileType::Warp:
            head = LayWarp(tip, *invoker, position);
            break;
        default:
            throw std::logic_error("LevelGenerator: the randomizer chose tile type " +
                                   std::to_string(static_cast<std::int32_t>(kind)));
        }
        invoker = head;
    }
}

TileModel* LevelGenerator::LayTeleport(TipModel& tip, TileModel& head, Point2D entry) {
    const std::int32_t n = tileID;
    auto entryTile = std::make_unique<TeleportTileModel>(n, entry, n + 1);
    tileID = n + 1;
    entryTile->Fill(tip.value, tip.id);
    TileModel* entryAdded = AddTile(std::move(entryTile));

    const std::vector<Point2D> exits = FindPossibleTeleportPositions(entry);
    if (exits.empty())
        throw std::logic_error("LevelGenerator: a teleport candidate without an exit");
    const Point2D exit =
        exits[static_cast<std::size_t>(Loom::Random::Range(0, static_cast<std::int32_t>(exits.size())))];
    auto exitTile = std::make_unique<TeleportTileModel>(n + 1, exit, n);
    tileID = n + 2;
    exitTile->Fill(tip.value, tip.id);
    TileModel* exitAdded = AddTile(std::move(exitTile));
    tip.position = exit;
    RecordHint(tip, head, entry - head.position, *entryAdded, exitAdded);
    return exitAdded;
}

TileModel* LevelGenerator::LayWarp(TipModel& tip, TileModel& head, Point2D entry) {
    const std::vector<Point2D> partners = FindPossibleWarpPositions(entry);
    if (partners.empty())
        throw std::logic_error("LevelGenerator: a warp candidate without a partner");
    const Point2D exit =
        partners[static_cast<std::size_t>(Loom::Random::Range(0, static_cast<std::int32_t>(partners.size())))];
    const Point2D direction = FindWarpDirection(entry, exit);
    if (!LevelModel::ValidateDirection(direction))
        throw std::logic_error("LevelGenerator: warps need a board at least two columns wide and two rows high");

    const std::int32_t n = tileID;
    auto entryTile = std::make_unique<WarpTileModel>(n, entry, n + 1, direction);
    tileID = n + 1;
    entryTile->Fill(tip.value, tip.id);
    TileModel* entryAdded = AddTile(std::move(entryTile));
    RecordHint(tip, head, entry - head.position, *entryAdded, nullptr);

    auto exitTile = std::make_unique<WarpTileModel>(n + 1, exit, n, direction.Opposite());
    tileID = n + 2;
    exitTile->Fill(tip.value, tip.id);
    TileModel* exitAdded = AddTile(std::move(exitTile));
    tip.position = exit;
    RecordHint(tip, *entryAdded, direction, *exitAdded, nullptr);
    return exitAdded;
}

void LevelGenerator::RecordHint(TipModel& tip, TileModel& source, Point2D direction, TileModel& destination,
                                TileModel* secondaryDestination) {
    const GameplayEventData data = GameplayEventDataFactory::CreateGameplayEventData(
        &tip, &source, direction, &destination, secondaryDestination, false);
    levelModel->AddHint(GameplayEventDataFactory::SerializeGameplayEventData(data));
}

bool LevelGenerator::FindPotentialTargets(const TileModel& invoker, std::int32_t pathCount) {
    potentialTargetsDictionary.Clear();
    Neighbours neighbours(*levelModel, invoker.position);
    // A path never turns straight back onto the cell it came from.
    if (const auto* path = levelModel->hints.TryGet(invoker.LastTipID()); path && !path->empty()) {
        const std::int32_t sourceID = path->back().sourceID;
        if (sourceID >= 0 && static_cast<std::size_t>(sourceID) < tilePositions.size())
            neighbours.Remove(tilePositions[static_cast<std::size_t>(sourceID)]);
    }
    const std::int64_t maxPathLength = parameters.maxPathLength;
    for (Point2D q : neighbours) {
        const TileModel* tile = Cell(q);
        if (!tile) {
            potentialTargetsDictionary[TileType::Standard].push_back(q);
            if (maxPathLength != static_cast<std::int64_t>(pathCount) + 1) {
                potentialTargetsDictionary[TileType::ForcedColor].push_back(q);
                if (HasTeleportExit(q))
                    potentialTargetsDictionary[TileType::Teleport].push_back(q);
                bool hasPartner = false;
                ForEachWarpPartner(q, [&](Point2D) { hasPartner = true; });
                if (hasPartner)
                    potentialTargetsDictionary[TileType::Warp].push_back(q);
            }
        } else if (tile->tileType == TileType::Standard && pathCount < maxPathLength - 1) {
            potentialTargetsDictionary[TileType::Multilayer].push_back(q);
        }
    }
    for (TileType kind : kStepKinds)
        if (!potentialTargetsDictionary[kind].empty() && tileTypeRandomizer.CanBeRandomized(kind))
            return true;
    return false;
}

void LevelGenerator::MuteImpossibleTileTypes() {
    for (TileType kind : kStepKinds)
        if (potentialTargetsDictionary[kind].empty())
            tileTypeRandomizer.Mute(kind);
}

void LevelGenerator::UnmuteTileTypes() {
    for (TileType kind : kStepKinds)
        tileTypeRandomizer.Unmute(kind);
}

void LevelGenerator::FinishPath(TileModel& finisher) {
    if (finisher.tileType != TileType::Standard)
        finalValidator = false;
    const auto old = levelModel->PopTile(finisher.position);
    auto destination = TileFactory::CreateTileModel(TileType::Destination, old->id, old->position, old->value, 0);
    destination->Fill(old->value, old->LastTipID());
    ReplaceTile(std::move(destination));
}

void LevelGenerator::InitializeTilesAndTips() {
    for (std::int32_t x = 0; x < levelSize.x; ++x) {
        for (std::int32_t y = 0; y < levelSize.y; ++y) {
            TileModel* tile = Cell({x, y});
            if (!tile)
                continue;
            if (tile->tileType == TileType::Source)
                levelModel->tips.At(tile->LastTipID())->position = tile->position;
            tile->UnFill(tile->value, tile->LastTipID(), true);
        }
    }
}

bool LevelGenerator::Validate(std::int32_t seed) {
    for (std::size_t i = 0; i < levelValidators.size(); ++i) {
        if (!levelValidators[i]->Validate(*levelModel, seed)) {
            refusedBy = static_cast<std::int32_t>(i);
            return false;
        }
    }
    return true;
}

bool LevelGenerator::HasTeleportExit(Point2D q) const {
    // An exit exists when two side-by-side empty cells remain once q is taken: every empty pair
    // except those that include q.
    return emptyAdjacencies - CountEmptyNeighbours(q) > 0;
}

std::vector<Point2D> LevelGenerator::FindPossibleTeleportPositions(Point2D excludedPosition) const {
    std::vector<Point2D> exits;
    for (std::int32_t x = 0; x < levelModel->size.x; ++x) {
        for (std::int32_t y = 0; y < levelModel->size.y; ++y) {
            const Point2D c{x, y};
            if (c == excludedPosition || Cell(c))
                continue;
            for (Point2D q : Neighbours(*levelModel, c)) {
                if (q != excludedPosition && !Cell(q)) {
                    exits.push_back(c);
                    break;
                }
            }
        }
    }
    return exits;
}

template <typename F> void LevelGenerator::ForEachWarpPartner(Point2D currentPosition, F&& visit) const {
    const std::int32_t x = currentPosition.x, y = currentPosition.y;
    const std::int32_t w = levelModel->size.x, h = levelModel->size.y;
    auto offer = [&](Point2D partner) {
        if (!Cell(partner))
            visit(partner);
    };
    if (x == 0)
        offer({w - 1, y});
    else if (x != w - 1 && y != 0 && y != h - 1)
        return;
    if (x == w - 1)
        offer({0, y});
    if (y == 0)
        offer({x, h - 1});
    if (y == h - 1)
        offer({x, 0});
}

std::vector<Point2D> LevelGenerator::FindPossibleWarpPositions(Point2D currentPosition) const {
    std::vector<Point2D> partners;
    ForEachWarpPartner(currentPosition, [&](Point2D partner) { partners.push_back(partner); });
    return partners;
}

void LevelGenerator::AddStars() {
    plainScratch.clear();
    for (std::int32_t x = 0; x < levelSize.x; ++x)
        for (std::int32_t y = 0; y < levelSize.y; ++y)
            if (TileModel* tile = Cell({x, y}); tile && tile->tileType == TileType::Standard)
                plainScratch.push_back(tile);
    for (std::int32_t s = 0; s < parameters.starCount; ++s) {
        if (plainScratch.empty())
            return;
        const auto k = static_cast<std::size_t>(Loom::Random::Range(0, static_cast<std::int32_t>(plainScratch.size())));
        TileModel* star = plainScratch[k];
        star->tileType = TileType::Star;
        levelModel->starTiles.push_back(star);
        plainScratch.erase(plainScratch.begin() + static_cast<std::ptrdiff_t>(k));
    }
}

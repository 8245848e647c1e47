/*
 * Plays levels with a seeded stream of random actions and checks the rules' bookkeeping against
 * the board as it goes. RandomPlay drives a GameplayModel and keeps a Snapshot of the start, which
 * undoing every move must bring back. BrokenInvariant replays each tip's recorded moves from its
 * starting tile to work out which tiles it should fill, so those starting tiles have to be noted
 * before the first action. Levels with one hint per tip are also played through FollowHint and
 * must end in a win.
 */
#include "TestBoards.h"
#include "core/GameplayModel.h"
#include "core/HintsModel.h"
#include "core/LevelRecordJson.h"
#include "core/MultilayerTileModel.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <random>
#include <set>

using Loomkit::Utils::Math::Point2D;

namespace {

// Everything the player can change, for comparing states.
struct TileState {
    // Single-layer tiles carry 0 and -1 in the second pair, the same values that mark an unfilled
    // layer, so one type serves both kinds of tile.
    int value, lastTipID, value2, lastTipID2;
    bool operator==(const TileState&) const = default;
};
struct State {
    // Equality goes position by position, so two snapshots are comparable only because the board
    // and the tips are walked in the same order each time.
    std::vector<TileState> tiles;
    std::vector<Point2D> tips;
    GameplayModel::Points points;
    bool operator==(const State&) const = default;
};

// Goes column by column and leaves out empty cells, so an index into the result is not a board
// coordinate. The pointers are borrowed from the level's tiles.
std::vector<TileModel*> AllTiles(LevelModel& level) {
    std::vector<TileModel*> all;
    for (auto& column : level.tiles)
        for (auto& tile : column)
            if (tile)
                all.push_back(tile.get());
    return all;
}

State Snapshot(LevelModel& level, const GameplayModel& rules) {
    State state{{}, {}, *rules.points};
    for (TileModel* tile : AllTiles(level)) {
        const auto* two = dynamic_cast<MultilayerTileModel*>(tile);
        state.tiles.push_back({tile->value, tile->lastTipID, two ? two->value2 : 0, two ? two->lastTipID2 : -1});
    }
    for (const auto& [id, tip] : level.tips)
        state.tips.push_back(tip->position);
    return state;
}

// Checks the rules' bookkeeping against the board; returns the first broken invariant.
std::string BrokenInvariant(LevelModel& level, const GameplayModel& rules, const std::map<int, TileModel*>& sources) {
    std::map<const TileModel*, std::set<int>> reachedBy;
    for (const auto& [id, tip] : level.tips) {
        // The tile the tip should be standing on at this point of the replay. at() throws for a
        // tip missing from sources, so the map must cover every tip.
        const TileModel* at = sources.at(id);
        // The starting tile counts as reached even with no moves, so it too must name the tip and
        // hold its colour.
        reachedBy[at].insert(id);
        for (const GameplayEventData& move : rules.moves.At(id)) {
            if (move.source != at)
                return "tip " + std::to_string(id) + ": a move does not start where the previous one ended";
            reachedBy[move.destination].insert(id);
            at = move.destination;
            // Such a move fills two tiles and ends on the second. From A to B with secondary C,
            // the tip has reached A, B and C, and its next move must start at C.
            if (move.secondaryDestination) {
                reachedBy[move.secondaryDestination].insert(id);
                at = move.secondaryDestination;
            }
        }
        if (tip->position != at->position)
            return "tip " + std::to_string(id) + " stands at " + tip->position.ToString() +
                   ", its last move ended at " + at->position.ToString();
    }
    int filledStars = 0;
    for (TileModel* tile : AllTiles(level)) {
        const auto* two = dynamic_cast<MultilayerTileModel*>(tile);
        // Multisets, so that two layers of one colour still count twice: values 3 and 3 give size
        // 2, matching two tips.
        std::multiset<int> colours, tipIds;
        for (int value : {tile->value, two ? two->value2 : 0})
            if (value != 0)
                colours.insert(value);
        for (int tipID : {tile->lastTipID, two ? two->lastTipID2 : -1})
            if (tipID != -1)
                tipIds.insert(tipID);
        const std::set<int> reached = reachedBy.count(tile) ? reachedBy[tile] : std::set<int>{};
        if (colours.size() != tipIds.size())
            return "tile " + std::to_string(tile->id) + " holds " + std::to_string(colours.size()) + " colours for " +
                   std::to_string(tipIds.size()) + " tips";
        // This loop finds tips the tile names without a path to it; the loop over reached finds
        // the opposite, a path that left no mark on the tile.
        for (int tipID : tipIds) {
            if (!reached.contains(tipID))
                return "tile " + std::to_string(tile->id) + " names tip " + std::to_string(tipID) +
                       " whose path does not reach it";
            if (!colours.contains(level.tips.At(tipID)->value))
                return "tile " + std::to_string(tile->id) + " lacks the colour of tip " + std::to_string(tipID);
        }
        for (int tipID : reached)
            if (!tipIds.contains(tipID))
                return "tip " + std::to_string(tipID) + " passes tile " + std::to_string(tile->id) +
                       " without filling it";
        // Stars are recounted from the board, so a star not taken back from the points by an undo
        // shows up as a mismatch.
        if (tile->tileType == TileType::Star && tile->IsFilled())
            ++filledStars;
    }
    if (rules.points->first != filledStars)
        return "points say " + std::to_string(rules.points->first) + " stars, the board has " +
               std::to_string(filledStars);
    return "";
}

// Carries out the next hint as a player would: a cut at its tile, or the step of the tip
// standing on its tile. False when there is no hint left.
bool FollowHint(LevelModel& level, GameplayModel& rules, const HintsModel& hints) {
    const auto hint = hints.GetNextHint();
    if (!hint)
        return false;
    // A size of exactly 0 marks a cut; with other sizes the hint is a step in its direction.
    if (hint->size == 0.0f) {
        EXPECT_TRUE(rules.CanChainUndo(hint->targetTileID)) << "cut hint at " << hint->targetTileID;
        rules.HandleChainUndo(hint->targetTileID);
        return true;
    }
    const TileModel* from = level.GetTile(hint->targetTileID);
    // The hint names a tile, not a tip, so the tip is found by position; -1 means none stands
    // there.
    int mover = -1;
    for (const auto& [id, tip] : level.tips)
        if (from && tip->position == from->position)
            mover = id;
    EXPECT_NE(mover, -1) << "step hint from tile " << hint->targetTileID << " without a tip";
    // Fatal assertions need a function returning void, so the failure is recorded and false ends
    // the caller's loop before a forbidden move is made.
    if (mover == -1 || !rules.CanPlayerMove(mover, hint->direction)) {
        ADD_FAILURE() << "the hinted step from tile " << hint->targetTileID << " is not allowed";
        return false;
    }
    rules.HandlePlayerMove(mover, hint->direction);
    return true;
}

// Works tip by tip rather than in reverse order of play, so it also shows that one path can be
// undone while others still lie on the board. Ends only because each undo shortens the tip's move
// list.
void UndoEverything(LevelModel& level, GameplayModel& rules) {
    for (const auto& [id, tip] : level.tips)
        while (!rules.moves.At(id).empty())
            rules.HandlePlayerUndo(id);
}

// Thousands of random steps, drags back, cuts and hint-following steps, checking the
// invariants after each and, now and then, that undoing everything restores the start.
void RandomPlay(LevelModel& level, unsigned seed, int actions) {
    // Created before the rules so that log lines from their construction and Initialize are caught
    // as well.
    Loom::Log::Capture capture;
    GameplayModel rules(level);
    int wins = 0;
    const auto connection = rules.GameplayWon.Add([&] { ++wins; });
    rules.Initialize();
    std::map<int, TileModel*> sources;
    // No move has been made yet, so each tip still stands on its starting tile.
    for (const auto& [id, tip] : level.tips)
        sources[id] = level.GetTile(tip->position);
    const State start = Snapshot(level, rules);
    // Without a hint for each tip, kinds 12 to 18 do nothing and the win checks are left out.
    const bool hinted = level.hints.size() == level.tips.size();
    HintsModel hints(rules);
    const std::vector<int> tipIds = level.tips.Keys();
    const std::vector<TileModel*> tiles = AllTiles(level);
    const Point2D directions[] = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};
    std::mt19937 random(seed);
    // count must be at least 1: with 0, count - 1 wraps round to the largest size_t.
    auto pick = [&](std::size_t count) { return std::uniform_int_distribution<std::size_t>(0, count - 1)(random); };
    int moves = 0, undos = 0, cuts = 0;

    for (int action = 0; action < actions; ++action) {
        const int tipID = tipIds[pick(tipIds.size())];
        const Point2D direction = directions[pick(4)];
        // Of 20 equally likely kinds, 0-8 drag back or step, 9-11 cut, 12-18 follow a hint and 19
        // undoes everything.
        const std::size_t kind = pick(20);
        if (kind < 9) {
            if (rules.CanPlayerUndo(tipID, direction)) {
                ASSERT_FALSE(rules.HandlePlayerUndo(tipID).empty());
                ++undos;
            } else if (rules.CanPlayerMove(tipID, direction)) {
                rules.HandlePlayerMove(tipID, direction);
                ++moves;
            }
        } else if (kind < 12) {
            TileModel* tile = tiles[pick(tiles.size())];
            if (rules.CanChainUndo(tile->id)) {
                const int owner = tile->LastTipID();
                // The owner ends on the tile again; cut at a teleport it ends where it entered the pair.
                const TileModel* expected = tile;
                // Worked out before the cut, which shortens the history being searched. The newest
                // move touching the tile at either end decides: if a step from A entered the pair,
                // a cut at either teleport should leave the tip on A.
                if (tile->tileType == TileType::Teleport) {
                    const auto& history = rules.moves.At(owner);
                    for (auto r = history.rbegin(); r != history.rend(); ++r)
                        if (r->destination == tile || r->secondaryDestination == tile) {
                            expected = r->source;
                            break;
                        }
                }
                ASSERT_FALSE(rules.HandleChainUndo(tile->id).empty());
                EXPECT_EQ(level.GetTile(level.tips.At(owner)->position), expected) << "cut at " << tile->id;
                ++cuts;
            }
        } else if (kind < 19 && hinted) {
            // False means the board was not touched, so there is nothing new to check.
            if (!FollowHint(level, rules, hints))
                continue;
            ++moves;
        } else if (kind == 19) {
            UndoEverything(level, rules);
            ASSERT_EQ(Snapshot(level, rules), start) << "after undoing everything at action " << action;
        }
        const std::string broken = BrokenInvariant(level, rules, sources);
        ASSERT_EQ(broken, "") << "after action " << action << " (seed " << seed << ")";
    }
    // From wherever random play left the board, following the hints wins the level.
    if (hinted) {
        // The cap keeps hints that go round in circles from hanging the test; the victory check
        // then reports them.
        for (int step = 0; step < 1000 && FollowHint(level, rules, hints); ++step) {
        }
        EXPECT_TRUE(rules.CheckVictoryConditions()) << "following the hints did not win";
        ASSERT_EQ(BrokenInvariant(level, rules, sources), "");
    }
    UndoEverything(level, rules);
    EXPECT_EQ(Snapshot(level, rules), start);
    // The streamed text is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front().text;
    // The mix must really play: moves, undos and cuts all happen.
    EXPECT_GT(moves, actions / 10);
    // For 4000 actions this asks for more than 400 moves, 80 drags back and 40 cuts. Undoing
    // everything is not counted in undos.
    EXPECT_GT(undos, actions / 50);
    EXPECT_GT(cuts, actions / 100);
    if (hinted) {
        EXPECT_GT(wins, 0);
    }
}

} // namespace

TEST(RandomPlay, SampleLevelsKeepTheirInvariants) {
    for (const char* name : {"three-colors", "crossing", "teleport-star"}) {
        SCOPED_TRACE(name);
        const SerializedLevelModel record = LevelRecordJson::ReadFile(TestBoards::SamplePath(name)).level;
        for (unsigned seed : {7u, 8u}) {
            auto level = LevelFactory::CreateLevelModel(record);
            // A fatal assertion inside returns from RandomPlay only, so the remaining seeds and
            // levels still run, each on a freshly built level.
            RandomPlay(*level, seed, 4000);
        }
    }
}

TEST(RandomPlay, WarpsCrossingsAndTeleportsTogether) {
    auto level = TestBoards::Build({
        "WWa .  Tb  .  D2",
        "S1  X  .   X  WEa",
        "S2  .  *   .  .",
        "Tb  .  X   .  D1",
    });
    RandomPlay(*level, 11u, 6000);
}

/*
 * Tests the level solver against the game rules themselves. Enumeration finds the right number of
 * solutions by brute force, and ReplayProblem plays the solver's own steps to see that they win.
 * Both work on clones of the level, so one built board can serve several checks. RandomBoard feeds
 * them small boards from fixed seeds, written as text rows that TestBoards::Build turns into
 * levels and Show prints when a check fails. Further tests cover known path counts, the caps on
 * the search and a board that cannot be played.
 */
#include "TestBoards.h"
#include "core/GameplayModel.h"
#include "core/solver/LevelSolver.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

using Loomkit::Utils::Math::Point2D;

namespace {

const Point2D kDirections[] = {Point2D::N, Point2D::E, Point2D::S, Point2D::W};

// Counts the solutions of a level by trying every sequence of moves with the real rules: tip after
// tip, each either staying put (before its first move) or walking until it stands on a
// destination. The winning boards are the solutions as the solver defines them.
class Enumeration {
public:
    // The rules hold on to the clone, so the level member must be declared, and thereby
    // constructed, before them. The moves tried here never touch the original.
    explicit Enumeration(const LevelModel& original) : level(original.DeepClone()), rules(*level) {
        rules.Initialize();
        for (const auto& [id, tip] : level->tips)
            tipIDs.push_back(id);
    }

    // Solutions, or -1 when more than `limit` move sequences were tried.
    std::int64_t Count(bool allStars, std::int64_t limit = 3'000'000) {
        // Resets everything a count uses, so one object can count again with another goal. This
        // relies on Walk leaving the board as it found it.
        wantStars = allStars;
        budget = limit;
        solutions = 0;
        Walk(0, false);
        // A budget of exactly 0 is still a full count. With a limit of 3, three calls of Walk
        // bring it to 0, and a fourth would make it -1.
        return budget < 0 ? -1 : solutions;
    }

private:
    // Places the tips one after the other: index is the tip whose turn it is, and moved tells
    // whether it has taken a step yet. The budget counts calls of this method, not finished
    // boards.
    void Walk(std::size_t index, bool moved) {
        // The callers still undo their moves on the way out, so even a count that gave up restores
        // the board.
        if (--budget < 0)
            return;
        // Every tip has had its turn, so this is one complete board. With stars wanted, the number
        // of filled stars must equal the number of star tiles.
        if (index == tipIDs.size()) {
            if (rules.CheckVictoryConditions() &&
                (!wantStars || rules.points->first == static_cast<int>(level->starTiles.size())))
                ++solutions;
            return;
        }
        const std::int32_t tipID = tipIDs[index];
        // A reference into the live level, so the position is the current one after each move and
        // undo.
        const TipModel& tip = *level->tips.At(tipID);
        // A tip on a destination is finished and the turn passes on. It is not walked further, so
        // no longer sequence through this destination is tried.
        if (level->GetTile(tip.position)->tileType == TileType::Destination) {
            Walk(index + 1, false);
            return;
        }
        // Staying put is offered only before the first step. A path that stops halfway is thus
        // never counted.
        if (!moved)
            Walk(index + 1, false);
        for (Point2D direction : kDirections) {
            if (!rules.CanPlayerMove(tipID, direction))
                continue;
            // Move, recursion and undo form a bracket: the board must be back as it was before the
            // next direction is tried.
            rules.HandlePlayerMove(tipID, direction);
            directions[tipID].push_back(direction);
            Walk(index, true);
            Undo(tipID);
        }
    }

    // One undo of the rules can take back two moves (leaving a teleport takes the passage back too);
    // the moves it took too many are made again.
    void Undo(std::int32_t tipID) {
        // Suppose three moves were made and the rules take back two. Then keep is 2, one move is
        // left in the rules, and the loop makes the second one again. If just one was taken back,
        // the loop does not run.
        std::vector<Point2D>& made = directions[tipID];
        const std::size_t keep = made.size() - 1;
        made.pop_back();
        rules.HandlePlayerUndo(tipID);
        for (std::size_t i = rules.moves.At(tipID).size(); i < keep; ++i)
            rules.HandlePlayerMove(tipID, made[i]);
    }

    std::unique_ptr<LevelModel> level;
    GameplayModel rules;
    std::vector<std::int32_t> tipIDs;
    // The directions that led each tip to where it stands now, kept because the rules' own list
    // may lose more than one move in an undo.
    std::map<std::int32_t, std::vector<Point2D>> directions;
    bool wantStars = false;
    std::int64_t budget = 0;
    std::int64_t solutions = 0;
};

// Plays the solver's steps with the rules; returns the first problem, or "" when they win the level.
std::string ReplayProblem(const LevelModel& original, const SolverResult& result) {
    auto level = original.DeepClone();
    GameplayModel rules(*level);
    rules.Initialize();
    for (std::size_t i = 0; i < result.solution.size(); ++i) {
        const SerializedGameplayEventData& step = result.solution[i];
        // Asked before moving, so a refused step is reported by its number.
        if (!rules.CanPlayerMove(step.tipID, step.direction))
            return "step " + std::to_string(i) + " is refused by the rules";
        const GameplayEventData done = rules.HandlePlayerMove(step.tipID, step.direction);
        // All three tiles are compared, with -1 for no second one. A step through a teleport or
        // warp must therefore agree on both tiles it reaches.
        if (done.source->id != step.sourceID || done.destination->id != step.destinationID ||
            (done.secondaryDestination ? done.secondaryDestination->id : -1) != step.secondaryDestinationID)
            return "step " + std::to_string(i) + " lands elsewhere than the solver says";
    }
    if (!rules.CheckVictoryConditions())
        return "the steps do not win the level";
    // A winning path may still be reported with the wrong number of stars, so that is compared
    // separately.
    if (rules.points->first != result.solutionStars)
        return "the steps fill " + std::to_string(rules.points->first) + " stars, the solver says " +
               std::to_string(result.solutionStars);
    return "";
}

// The largest possible cap, so that the search runs to its end and the count can be compared with
// the enumeration.
SolverResult CountAll(const LevelModel& level, bool allStars = false) {
    SolverOptions options;
    options.solutionCap = std::numeric_limits<std::int64_t>::max();
    options.allStars = allStars;
    return LevelSolver::Solve(level, options);
}

// A random small board: sources and destinations of 2 or 3 colours, and holes, stars, crossings,
// forced-colour cells, a teleport pair and an edge warp pair as `features` allows.
struct Features {
    // The last flag covers two kinds of cell, stars and forced colours.
    bool crossings = false, teleports = false, warps = false, specials = false;
};
// Draws from the caller's generator, so successive calls give different boards and a fixed seed
// repeats the series. The order of the draws is part of that: adding one changes every board after
// it.
std::vector<std::string> RandomBoard(std::mt19937& random, Features features) {
    const int width = 3 + static_cast<int>(random() % 2), height = 3 + static_cast<int>(random() % 2);
    const int colours = 2 + static_cast<int>(random() % 2);
    std::vector<std::vector<std::string>> cells(height, std::vector<std::string>(width, "."));
    std::vector<std::pair<int, int>> free;
    for (int r = 0; r < height; ++r)
        for (int c = 0; c < width; ++c)
            free.push_back({r, c});
    // After the shuffle, taking cells from the back of the list picks them at random without
    // repeats.
    std::shuffle(free.begin(), free.end(), random);
    // Needs a free cell. The tightest board has 9, of which the warps use 2 and three colours 6,
    // so the sources and destinations always fit.
    auto take = [&](const std::string& token) {
        auto [r, c] = free.back();
        free.pop_back();
        cells[r][c] = token;
    };
    if (features.warps && random() % 4 != 0) {
        // A pair on the west and east edges of one row.
        const int row = static_cast<int>(random() % static_cast<unsigned>(height));
        cells[row][0] = "WWa";
        cells[row][width - 1] = "WEa";
        // The warps are put on fixed cells, which must leave the list or a later token could
        // overwrite them.
        std::erase_if(free, [&](auto p) { return p.first == row && (p.second == 0 || p.second == width - 1); });
    }
    for (int colour = 1; colour <= colours; ++colour) {
        take("S" + std::to_string(colour));
        take("D" + std::to_string(colour));
    }
    // The pair goes in whole or not at all, and about one board in four stays without it.
    if (features.teleports && free.size() >= 2 && random() % 4 != 0) {
        take("Ta");
        take("Ta");
    }
    // With all features on, rolls 0 to 11 give a hole, 12 to 29 a crossing, 30 to 37 a star, 38 to
    // 43 a forced colour, and the rest stay open.
    for (auto [r, c] : free) {
        const unsigned roll = random() % 100;
        if (roll < 12)
            cells[r][c] = "#";
        else if (features.crossings && roll < 30)
            cells[r][c] = "X";
        else if (features.specials && roll < 38)
            cells[r][c] = "*";
        else if (features.specials && roll < 44)
            cells[r][c] = "F" + std::to_string(1 + random() % static_cast<unsigned>(colours));
    }
    std::vector<std::string> rows;
    for (const auto& row : cells) {
        std::string line;
        for (const std::string& cell : row)
            line += (line.empty() ? "" : " ") + cell;
        rows.push_back(line);
    }
    return rows;
}

std::string Show(const std::vector<std::string>& rows) {
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}

} // namespace

// Paths from one corner of an n x n board to the opposite one: 2, 12, 184, 8512 (a known sequence
// of self-avoiding corner-to-corner walks).
TEST(LevelSolver, CountsCornerToCornerPathsOfSquareBoards) {
    const std::vector<std::pair<int, std::int64_t>> cases = {{2, 2}, {3, 12}, {4, 184}, {5, 8512}};
    for (const auto& [n, expected] : cases) {
        std::vector<std::string> rows(static_cast<std::size_t>(n));
        // For n = 2 this gives the rows "S1 ." and ". D1", which have two paths, one around each
        // side.
        for (int r = 0; r < n; ++r)
            for (int c = 0; c < n; ++c)
                rows[static_cast<std::size_t>(r)] +=
                    std::string(c ? " " : "") + (r == 0 && c == 0 ? "S1" : r == n - 1 && c == n - 1 ? "D1" : ".");
        const SolverResult result = CountAll(*TestBoards::Build(rows));
        EXPECT_EQ(result.outcome, SolverOutcome::Solved) << n;
        EXPECT_TRUE(result.countComplete) << n;
        EXPECT_EQ(result.solutions, expected) << n;
    }
}

TEST(LevelSolver, AgreesWithEveryMoveSequenceOnSmallBoards) {
    const std::vector<std::pair<const char*, Features>> kinds = {
        {"plain", {}},
        {"crossings", {.crossings = true}},
        {"teleports", {.teleports = true}},
        {"warps", {.warps = true}},
        {"everything", {true, true, true, true}},
    };
    Loom::Log::Capture quiet;
    for (const auto& [name, features] : kinds) {
        std::mt19937 random(17);
        int compared = 0, solvable = 0, withStars = 0;
        for (int board = 0; board < 600 && compared < 150; ++board) {
            const std::vector<std::string> rows = RandomBoard(random, features);
            const auto level = TestBoards::Build(rows);
            Enumeration enumeration(*level);
            const std::int64_t expected = enumeration.Count(false, 400'000);
            // A board too large to enumerate is skipped and not failed. The minimum counts after
            // the loop make sure that not too many are lost this way.
            if (expected < 0)
                continue;
            ++compared;
            const SolverResult result = CountAll(*level);
            // Checked first, because a count that stopped early could not be compared with the
            // enumeration.
            ASSERT_TRUE(result.countComplete) << name << "\n" << Show(rows);
            ASSERT_EQ(result.solutions, expected) << name << "\n" << Show(rows);
            ASSERT_EQ(result.outcome, expected > 0 ? SolverOutcome::Solved : SolverOutcome::NoSolution)
                << name << "\n" << Show(rows);
            if (expected == 0)
                continue;
            ++solvable;
            ASSERT_EQ(ReplayProblem(*level, result), "") << name << "\n" << Show(rows);
            if (!level->starTiles.empty()) {
                ++withStars;
                // The larger default limit can't run out here: stars do not change which moves are
                // tried, and the first count finished within 400,000 calls.
                ASSERT_EQ(CountAll(*level, true).solutions, Enumeration(*level).Count(true))
                    << name << " (all stars)\n" << Show(rows);
            }
        }
        // The sample must hold enough boards of both answers to mean something.
        EXPECT_GE(compared, 120) << name;
        EXPECT_GE(solvable, 30) << name;
        // Strictly less, so at least one compared board had no solution.
        EXPECT_LT(solvable, compared) << name;
        if (features.specials) {
            EXPECT_GE(withStars, 10) << name;
        }
    }
}

// One tile taken out (a hole) or turned into a forced cell of another colour: the solver's verdict
// matches the enumeration's on each such change of solvable boards, and many changes break them.
TEST(LevelSolver, FindsBoardsThatOneChangeMakesUnsolvable) {
    std::mt19937 random(5);
    int broken = 0, changes = 0;
    Loom::Log::Capture quiet;
    for (int board = 0; board < 200 && changes < 300; ++board) {
        const std::vector<std::string> rows = RandomBoard(random, {true, true, true, true});
        const auto level = TestBoards::Build(rows);
        // Passes over both 0 for unsolvable and -1 for too large.
        if (Enumeration(*level).Count(false, 200'000) <= 0)
            continue;
        for (std::size_t r = 0; r < rows.size(); ++r) {
            std::vector<std::string> cells;
            std::istringstream in(rows[r]);
            for (std::string cell; in >> cell;)
                cells.push_back(cell);
            for (std::size_t c = 0; c < cells.size(); ++c) {
                // Only open cells, stars and crossings are replaced. Sources, destinations and
                // linked pairs stay, so the changed board can still be built.
                if (cells[c] != "." && cells[c] != "*" && cells[c] != "X")
                    continue;
                // Colour 9 belongs to no tip, since RandomBoard uses colours 1 to 3 at most.
                for (const char* replacement : {"#", "F9"}) {
                    std::vector<std::string> changed = rows;
                    std::string line;
                    for (std::size_t i = 0; i < cells.size(); ++i)
                        line += (i ? " " : "") + (i == c ? std::string(replacement) : cells[i]);
                    changed[r] = line;
                    const auto other = TestBoards::Build(changed);
                    const std::int64_t expected = Enumeration(*other).Count(false, 200'000);
                    if (expected < 0)
                        continue;
                    ++changes;
                    const SolverResult result = LevelSolver::Solve(*other);
                    ASSERT_EQ(result.outcome, expected > 0 ? SolverOutcome::Solved : SolverOutcome::NoSolution)
                        << Show(changed);
                    // Adds 1 when the change left no solution and 0 otherwise.
                    broken += expected == 0;
                }
            }
        }
    }
    EXPECT_GE(changes, 200);
    EXPECT_GE(broken, 20);
}

TEST(LevelSolver, ReportsWorkAndStopsAtItsCaps) {
    // Two colours side by side on an open board: many solutions.
    const auto level = TestBoards::Build({
        "S1 . . . . D1",
        ". . . . . .",
        ". . . . . .",
        "S2 . . . . D2",
    });
    SolverOptions two;
    two.solutionCap = 2;
    const SolverResult capped = LevelSolver::Solve(*level, two);
    EXPECT_EQ(capped.outcome, SolverOutcome::Solved);
    EXPECT_EQ(capped.solutions, 2);
    // The solver stopped at its cap of 2, so the number is a lower bound and must not be marked
    // complete.
    EXPECT_FALSE(capped.countComplete);
    EXPECT_GE(capped.firstSolutionWork.guesses, 1);
    EXPECT_EQ(ReplayProblem(*level, capped), "");

    SolverOptions tiny;
    tiny.moveLimit = 3;
    const SolverResult gaveUp = LevelSolver::Solve(*level, tiny);
    // Running out of moves is an outcome of its own: it must not be taken for a proof that there
    // is no solution.
    EXPECT_EQ(gaveUp.outcome, SolverOutcome::GaveUp);
    EXPECT_EQ(gaveUp.solutions, 0);
    EXPECT_FALSE(gaveUp.countComplete);
    EXPECT_EQ(gaveUp.totalWork.moves, 3);

    // A corridor: deduction alone lays the whole path, no guess.
    const auto corridor = TestBoards::Build({"S1 . . # . D1", "# # . . . #"});
    const SolverResult forced = CountAll(*corridor);
    EXPECT_EQ(forced.solutions, 1);
    EXPECT_TRUE(forced.countComplete);
    EXPECT_EQ(forced.firstSolutionWork.guesses, 0);
    // The only path goes two cells east, one down, two east, one up and one east: 7 moves, all of
    // them forced.
    EXPECT_EQ(forced.solutionForcedMoves, 7);
    EXPECT_EQ(forced.solutionGuessedMoves, 0);
    EXPECT_EQ(ReplayProblem(*corridor, forced), "");
}

TEST(LevelSolver, RefusesBoardsTheRulesCannotPlay) {
    auto level = TestBoards::Build({"S1 Ta . Ta D1"});
    // Make one teleport point at a plain tile.
    level->PopTile(1, 0);
    // Takes the cell just emptied, and its link names tile 2, the plain one between the teleports.
    level->AddTile(TileFactory::CreateTileModel(TileType::Teleport, 1, {1, 0}, 2, 0));
    // An unplayable board is refused with an exception, so it can't be mistaken for a level
    // without a solution.
    EXPECT_THROW(LevelSolver::Solve(*level), std::invalid_argument);
}

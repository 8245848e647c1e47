#include "core/HintsModel.h"

#include "TestBoards.h"
#include "core/GameplayEventDataFactory.h"
#include "core/GameplayModel.h"

#include <gtest/gtest.h>

using Loomkit::Utils::Math::Point2D;

namespace {

struct Step {
    int tipID;
    Point2D direction;
};

// Stores a solution by playing it on a copy of the level, as the generator records its paths.
void StoreSolution(LevelModel& level, const std::vector<Step>& steps) {
    // Playing on a clone keeps the real level's tiles and tips unplayed; only its hints change.
    auto copy = level.DeepClone();
    GameplayModel rules(*copy);
    rules.Initialize();
    for (const Step& step : steps) {
        // A fatal assertion returns from this helper alone, so the test goes on with the steps
        // stored so far.
        ASSERT_TRUE(rules.CanPlayerMove(step.tipID, step.direction));
        level.AddHint(
            GameplayEventDataFactory::SerializeGameplayEventData(rules.HandlePlayerMove(step.tipID, step.direction)));
    }
}

struct Hinted {
    // The order of these members matters: rules is built from *level and hints from rules.
    std::unique_ptr<LevelModel> level;
    GameplayModel rules;
    HintsModel hints;

    Hinted(const std::vector<std::string>& rows, const std::vector<Step>& solution)
        : level(TestBoards::Build(rows)), rules(*level), hints(rules) {
        StoreSolution(*level, solution);
        rules.Initialize();
    }
    int Id(int x, int y) { return level->GetTile(x, y)->id; }
    void Play(int tipID, Point2D direction) {
        ASSERT_TRUE(rules.CanPlayerMove(tipID, direction));
        rules.HandlePlayerMove(tipID, direction);
    }
};

const Point2D E = Point2D::E, N = Point2D::N, S = Point2D::S;

} // namespace

TEST(HintsModel, StepHintsFollowTipOrderUntilEverythingIsDone) {
    Hinted h({"S2 . . D2", "S1 . . D1"}, {{0, E}, {0, E}, {0, E}, {1, E}, {1, E}, {1, E}});
    EXPECT_EQ(h.hints.GetNextHint(), (HintData{h.Id(0, 0), E, 1.0f}));
    h.Play(0, E);
    EXPECT_EQ(h.hints.GetNextHint(), (HintData{h.Id(1, 0), E, 1.0f}));
    h.Play(0, E);
    h.Play(0, E);
    // Tip 0 has reached its destination, so the hint passes to tip 1 at its source, (0, 1).
    EXPECT_EQ(h.hints.GetNextHint(), (HintData{h.Id(0, 1), E, 1.0f}));
    for (int i = 0; i < 3; ++i)
        h.Play(1, E);
    EXPECT_EQ(h.hints.GetNextHint(), std::nullopt);
}

TEST(HintsModel, WrongTurnsGetACutHintFirst) {
    const std::vector<std::string> rows = {
        "S2 . . . D2",
        ".  . . . .",
        "S1 . . . D1",
    };
    const std::vector<Step> solution = {{0, E}, {0, E}, {0, E}, {0, E}, {1, E}, {1, E}, {1, E}, {1, E}};
    {
        Hinted h(rows, solution);
        h.Play(0, N); // wrong at once: cut at the source, although tip 1 has not moved
        EXPECT_EQ(h.hints.GetNextHint(), (HintData{h.Id(0, 0), Point2D::zero, 0.0f}));
    }
    {
        Hinted h(rows, solution);
        for (int i = 0; i < 3; ++i)
            h.Play(0, E);
        // The third step reached (3, 0), where the solution goes on east. North leads to (3, 1)
        // instead, so (3, 0) is the last correct tile.
        h.Play(0, N);
        h.Play(0, E); // moves after the wrong turn do not matter
        // Cutting at the tile reached by the third step removes exactly the wrong moves.
        EXPECT_EQ(h.hints.GetNextHint(), (HintData{h.Id(3, 0), Point2D::zero, 0.0f}));
        ASSERT_TRUE(h.rules.CanChainUndo(h.Id(3, 0)));
        h.rules.HandleChainUndo(h.Id(3, 0));
        EXPECT_EQ(h.hints.GetNextHint(), (HintData{h.Id(3, 0), E, 1.0f}));
    }
    {
        Hinted h(rows, solution);
        for (int i = 0; i < 4; ++i)
            h.Play(0, E);
        h.Play(1, S); // tip 1 goes wrong after tip 0 is done
        EXPECT_EQ(h.hints.GetNextHint(), (HintData{h.Id(0, 2), Point2D::zero, 0.0f}));
    }
}

TEST(HintsModel, NeverCutsAtATileUnderAnotherTip) {
    // Tip 1 stands on the crossing from which tip 0 took its wrong step: the cut moves one
    // step back, to tip 0's source.
    Hinted h(
        {
            "#  S2 # .",
            "S1 X  . D1",
            "#  .  . .",
            "#  D2 # #",
        },
        {{0, E}, {0, E}, {0, E}, {1, S}, {1, S}, {1, S}});
    // The solution sends tip 0 east from the crossing at (1, 2), but it goes south. With tip 1
    // standing there the hint names (0, 2), which gives up tip 0's correct first step too.
    h.Play(1, S);
    h.Play(0, E);
    h.Play(0, S);
    EXPECT_EQ(h.hints.GetNextHint(), (HintData{h.Id(0, 2), Point2D::zero, 0.0f}));
}

TEST(HintsModel, StoredSizeIsAtLeastOne) {
    // Sizes below 1 are raised to 1 and larger ones pass unchanged: 0.5 and 0 show as 1, 2.5 stays
    // 2.5.
    for (auto [stored, shown] : {std::pair{0.5f, 1.0f}, {2.5f, 2.5f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
        Hinted h({"S1 . D1"}, {{0, E}, {0, E}});
        h.level->hints.At(0)[0].hintSize = stored;
        EXPECT_EQ(h.hints.GetNextHint()->size, shown) << stored;
    }
}

TEST(HintsModel, HintEquality) {
    const HintData step{3, E, 1.0f}, same{3, E, 1.0f}, cut{3, Point2D::zero, 0.0f};
    EXPECT_EQ(step, same);
    EXPECT_TRUE(step.Equals(same));
    EXPECT_NE(step, cut);
    EXPECT_NE(step, (HintData{3, E, 2.0f}));
    EXPECT_NE(std::optional<HintData>(step), std::nullopt);
    EXPECT_EQ(std::optional<HintData>(), std::optional<HintData>());
}

// A level whose stored solution misses a tip's path (or has none) plays without hints rather than
// stopping the game; asking one tip's step directly is still a caller error.
TEST(HintsModel, ALevelMissingATipsPathHasNoHints) {
    const std::vector<std::string> board = {"S1 . D1", "S2 . D2"};
    Hinted whole(board, {{0, E}, {0, E}, {1, E}, {1, E}});
    EXPECT_TRUE(whole.hints.HasHints());
    EXPECT_TRUE(whole.hints.GetNextHint().has_value());

    Hinted oneMissing(board, {{0, E}, {0, E}});
    EXPECT_FALSE(oneMissing.hints.HasHints());
    EXPECT_EQ(oneMissing.hints.GetNextHint(), std::nullopt);

    auto level = TestBoards::Build({"S1 . D1"});
    GameplayModel rules(*level);
    rules.Initialize();
    HintsModel none(rules);
    EXPECT_FALSE(none.HasHints());
    EXPECT_EQ(none.GetNextHint(), std::nullopt);
    EXPECT_THROW((void)none.FindOneTipMove(0), std::out_of_range);
}

/*
 * Plays small boards written as text rows and checks what the rules allow, what they record for
 * each step and how undo takes it back, along with wins, stars and the conversion of step records
 * to ids. A Play owns the level and runs the rules on that same object, so a move made through the
 * rules shows at once in the tiles and tips. Rows are written top first while y counts up from the
 * bottom, so At(0, 0) is the first cell of the last row and N raises y. Undo needs a history, so
 * those tests move first; the steps it returns run newest first.
 */
#include "core/GameplayModel.h"

#include "TestBoards.h"
#include "core/GameplayEventDataFactory.h"

#include <gtest/gtest.h>

using Loomkit::Utils::Math::Point2D;

namespace {

// A level under play, counting the callbacks.
struct Play {
    // Declared before `rules`, which is constructed from *level: members are initialised in
    // declaration order and destroyed in reverse, so the level outlives the rules that work on it.
    std::unique_ptr<LevelModel> level;
    GameplayModel rules;
    int wins = 0;
    int pointChanges = 0;
    // Declared last and so destroyed first, before the counters and the rules. The callbacks
    // capture `this`, so a Play must stay at the address where it was built.
    std::vector<Loom::Connection> connections;

    // Subscribes before Initialize, so an event raised during initialisation would be counted too.
    // The first test relies on this when it expects no point change.
    explicit Play(const std::vector<std::string>& rows) : level(TestBoards::Build(rows)), rules(*level) {
        connections.push_back(rules.GameplayWon.Add([this] { ++wins; }));
        connections.push_back(rules.PointsChanged.Add([this] { ++pointChanges; }));
        rules.Initialize();
    }
    TileModel* At(int x, int y) { return level->GetTile(x, y); }
    int Id(int x, int y) { return At(x, y)->id; }
    Point2D TipAt(int tipID) { return level->tips.At(tipID)->position; }
    // A refused step is reported but still handed to the rules, because EXPECT does not stop the
    // test. Use CanPlayerMove directly to check that a step is refused.
    GameplayEventData Move(int tipID, Point2D direction) {
        EXPECT_TRUE(rules.CanPlayerMove(tipID, direction)) << "tip " << tipID << " " << direction.ToString();
        return rules.HandlePlayerMove(tipID, direction);
    }
};

} // namespace

TEST(GameplayModel, InitializeFillsSourcesAndStartsEmptyHistories) {
    Play play({"S2 . D2", "S1 . D1"});
    // A source tile holds its tip's id plus one: tip 0 fills with value 1 and tip 1 with value 2.
    // A value of 0 therefore means empty, and id 0 remains a real tip.
    EXPECT_EQ(play.At(0, 0)->value, 1);
    EXPECT_EQ(play.At(0, 0)->LastTipID(), 0);
    EXPECT_EQ(play.At(0, 1)->value, 2);
    EXPECT_EQ(play.rules.moves.Keys(), (std::vector<std::int32_t>{0, 1}));
    EXPECT_TRUE(play.rules.moves.At(0).empty());
    EXPECT_EQ(play.rules.points, (GameplayModel::Points{0, 0}));
    EXPECT_EQ(play.pointChanges, 0);
    EXPECT_FALSE(play.rules.gameplayWon);
}

TEST(GameplayModel, StepsFollowEachTileKindsAcceptance) {
    // Colour 1 may not enter colour 2's forced cell, destination or source.
    Play play({
        "S2 F2 D2",
        "S1 .  D1",
    });
    EXPECT_FALSE(play.rules.CanPlayerMove(0, Point2D::N)); // source of colour 2
    EXPECT_FALSE(play.rules.CanPlayerMove(0, Point2D::W)); // off the board
    EXPECT_FALSE(play.rules.CanPlayerMove(0, Point2D::S));
    play.Move(0, Point2D::E);
    EXPECT_FALSE(play.rules.CanPlayerMove(0, Point2D::N)); // forced colour 2
    // The same forced cell that just refused tip 0 accepts tip 1, whose colour is 2.
    EXPECT_TRUE(play.rules.CanPlayerMove(1, Point2D::E));
    EXPECT_FALSE(play.rules.CanPlayerMove(1, Point2D::S));    // filled by colour 1
    EXPECT_FALSE(play.rules.CanPlayerMove(0, play.Id(2, 1))); // destination of colour 2, diagonal anyway
    EXPECT_TRUE(play.rules.CanPlayerMove(0, play.Id(2, 0)));
    const GameplayEventData step = play.Move(0, Point2D::E);
    EXPECT_EQ(step.tip, play.level->tips.At(0).get());
    EXPECT_EQ(step.source, play.At(1, 0));
    EXPECT_EQ(step.destination, play.At(2, 0));
    EXPECT_EQ(step.direction, Point2D::E);
    EXPECT_EQ(step.secondaryDestination, nullptr);
    EXPECT_FALSE(step.layer2);
    // A tip on its destination never moves on, even with an empty cell beyond.
    Play beyond({"S1 D1 ."});
    beyond.Move(0, Point2D::E);
    EXPECT_FALSE(beyond.rules.CanPlayerMove(0, Point2D::E));
    EXPECT_FALSE(beyond.rules.CanPlayerMove(0, beyond.Id(2, 0)));
}

TEST(GameplayModel, StepsByTargetTileOnlyReachNeighbours) {
    Play play({"S1 . . D1"});
    EXPECT_FALSE(play.rules.CanPlayerMove(0, play.Id(2, 0)));
    EXPECT_TRUE(play.rules.CanPlayerMove(0, play.Id(1, 0)));
    play.Move(0, Point2D::E);
    play.Move(0, Point2D::E);
    // The tip came from the west, so only W counts as a step back. E leads to the free destination
    // and N leaves the board.
    EXPECT_TRUE(play.rules.CanPlayerUndo(0, Point2D::W));
    EXPECT_FALSE(play.rules.CanPlayerUndo(0, Point2D::E));
    EXPECT_FALSE(play.rules.CanPlayerUndo(0, Point2D::N));
}

TEST(GameplayModel, UndoTakesTheLastStepBack) {
    Play play({"S1 . . D1"});
    // With no history, undoing gives an empty list, while asking for the preview throws. Check
    // CanPlayerUndo before calling GetUndoInfo.
    EXPECT_TRUE(play.rules.HandlePlayerUndo(0).empty());
    EXPECT_FALSE(play.rules.CanPlayerUndo(0, Point2D::W));
    EXPECT_THROW((void)play.rules.GetUndoInfo(0), std::invalid_argument);
    play.Move(0, Point2D::E);
    play.Move(0, Point2D::E);

    const GameplayEventData preview = play.rules.GetUndoInfo(0);
    EXPECT_EQ(preview.source, play.At(2, 0));
    EXPECT_EQ(preview.destination, play.At(1, 0));
    // The preview leaves the direction at zero and the tip where it is; the undo carried out below
    // reports W for the same two tiles.
    EXPECT_EQ(preview.direction, Point2D::zero);
    EXPECT_EQ(play.TipAt(0), (Point2D{2, 0}));

    const auto back = play.rules.HandlePlayerUndo(0);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].source, play.At(2, 0));
    EXPECT_EQ(back[0].destination, play.At(1, 0));
    EXPECT_EQ(back[0].direction, Point2D::W);
    EXPECT_EQ(play.TipAt(0), (Point2D{1, 0}));
    EXPECT_FALSE(play.At(2, 0)->IsFilled());
    EXPECT_EQ(play.At(2, 0)->LastTipID(), -1);
    EXPECT_EQ(play.rules.moves.At(0).size(), 1u);
}

TEST(GameplayModel, TeleportPassageIsTakenBackWithTheStepAfterIt) {
    Play play({"S1 Ta # Ta . D1"});
    const GameplayEventData passage = play.Move(0, Point2D::E);
    // One step covers the whole passage: `destination` is the end entered at x = 1 and
    // `secondaryDestination` the end where the tip comes out, x = 3.
    EXPECT_EQ(passage.destination, play.At(1, 0));
    EXPECT_EQ(passage.secondaryDestination, play.At(3, 0));
    EXPECT_EQ(play.TipAt(0), (Point2D{3, 0}));
    EXPECT_EQ(play.At(1, 0)->value, 1);
    EXPECT_EQ(play.At(3, 0)->value, 1);
    // The passage cannot be taken back from its exit by direction: the neighbour to the west is
    // the wall at x = 2, not the tile the tip came from.
    EXPECT_FALSE(play.rules.CanPlayerUndo(0, Point2D::W));

    play.Move(0, Point2D::E);
    ASSERT_TRUE(play.rules.CanPlayerUndo(0, Point2D::W));
    const auto back = play.rules.HandlePlayerUndo(0);
    // One undo returns two records: 4 to 3 for the plain step, then 3 to 1 for the passage. In the
    // second, `secondaryDestination` is the tile where the tip ends up, x = 0, so the tip never
    // rests on a teleport.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].source, play.At(4, 0));
    EXPECT_EQ(back[0].destination, play.At(3, 0));
    EXPECT_EQ(back[1].source, play.At(3, 0));
    EXPECT_EQ(back[1].destination, play.At(1, 0));
    EXPECT_EQ(back[1].secondaryDestination, play.At(0, 0));
    EXPECT_EQ(back[1].direction, Point2D::W);
    EXPECT_EQ(play.TipAt(0), (Point2D{0, 0}));
    for (int x : {1, 3, 4})
        EXPECT_FALSE(play.At(x, 0)->IsFilled()) << x;
    EXPECT_TRUE(play.rules.moves.At(0).empty());
}

TEST(GameplayModel, StepFromOneTeleportPairStraightIntoAnotherUndoesCleanly) {
    // Leaving the exit of pair a enters pair b: taking that back must empty both ends of b.
    Play play({"S1 Ta # Ta Tb # Tb D1"});
    play.Move(0, Point2D::E);
    play.Move(0, Point2D::E);
    EXPECT_EQ(play.TipAt(0), (Point2D{6, 0}));
    play.Move(0, Point2D::E);
    EXPECT_EQ(play.wins, 1);
    const auto back = play.rules.HandleChainUndo(play.Id(0, 0));
    EXPECT_EQ(play.TipAt(0), (Point2D{0, 0}));
    for (int x : {1, 3, 4, 6, 7})
        EXPECT_EQ(play.At(x, 0)->value, 0) << x;
    for (int x : {1, 3, 4, 6, 7})
        EXPECT_EQ(play.At(x, 0)->LastTipID(), -1) << x;
    EXPECT_TRUE(play.rules.moves.At(0).empty());
    EXPECT_FALSE(back.empty());
}

TEST(GameplayModel, WarpJumpsToItsTargetInOneStep) {
    Play play({
        "WWa . D1",
        "S1  . WEa",
    });
    // Two steps bring the tip to the warp at (2, 0). East of it is off the board, so the next step
    // E can succeed only as a jump to (0, 1).
    play.Move(0, Point2D::E);
    play.Move(0, Point2D::E);
    EXPECT_FALSE(play.rules.CanPlayerMove(0, play.Id(0, 1))); // the jump is found by direction only
    const GameplayEventData jump = play.Move(0, Point2D::E);
    EXPECT_EQ(jump.source, play.At(2, 0));
    EXPECT_EQ(jump.destination, play.At(0, 1));
    EXPECT_EQ(jump.direction, Point2D::E);
    EXPECT_EQ(jump.secondaryDestination, nullptr);
    EXPECT_EQ(play.TipAt(0), (Point2D{0, 1}));
    const auto back = play.rules.HandlePlayerUndo(0);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].destination, play.At(2, 0));
    EXPECT_EQ(play.TipAt(0), (Point2D{2, 0}));
    EXPECT_FALSE(play.At(0, 1)->IsFilled());
    // With the landing tile taken the warp falls back to a plain step, which is off the board.
    play.At(0, 1)->Fill(5, 7);
    EXPECT_FALSE(play.rules.CanPlayerMove(0, Point2D::E));
}

TEST(GameplayModel, CrossingFillsAndClearsTheSecondLayer) {
    Play play({
        "#  S2 #",
        "S1 X  D1",
        "#  D2 #",
    });
    // Tip 0 crosses first and takes the first layer, so tip 1 goes onto the second. From then on
    // LastTipID names tip 1, the later of the two.
    EXPECT_FALSE(play.Move(0, Point2D::E).layer2);
    play.Move(0, Point2D::E);
    EXPECT_TRUE(play.Move(1, Point2D::S).layer2);
    EXPECT_EQ(play.At(1, 1)->LastTipID(), 1);
    play.Move(1, Point2D::S);
    EXPECT_EQ(play.wins, 1);
    // The first undo brings tip 1 from its destination back onto the crossing. The second leaves
    // the crossing, so that record carries layer2, and tip 0's path below is still there to cut.
    play.rules.HandlePlayerUndo(1);
    const auto back = play.rules.HandlePlayerUndo(1);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_TRUE(back[0].layer2);
    EXPECT_EQ(play.At(1, 1)->LastTipID(), 0);
    EXPECT_TRUE(play.rules.CanChainUndo(play.Id(1, 1)));
}

TEST(GameplayModel, WinFiresAfterEveryWinningMoveAndStaysWon) {
    Play play({"S2 . D2", "S1 D1 ."});
    play.Move(0, Point2D::E);
    play.Move(1, Point2D::E);
    EXPECT_EQ(play.wins, 0);
    EXPECT_FALSE(play.rules.CheckVictoryConditions());
    play.Move(1, Point2D::E);
    EXPECT_EQ(play.wins, 1);
    EXPECT_TRUE(play.rules.gameplayWon);
    // `gameplayWon` stays set once a win has happened, whereas CheckVictoryConditions judges the
    // board as it stands. After the undo they disagree, and completing the path again raises the
    // event a second time.
    play.rules.HandlePlayerUndo(1);
    EXPECT_TRUE(play.rules.gameplayWon);
    EXPECT_FALSE(play.rules.CheckVictoryConditions());
    play.Move(1, Point2D::E);
    EXPECT_EQ(play.wins, 2);
}

TEST(GameplayModel, StarsChangeThePoints) {
    Play play({"S1 * * D1"});
    // The first number counts stars collected and the second those on the board, so two stars
    // start as {0, 2}.
    EXPECT_EQ(play.rules.points, (GameplayModel::Points{0, 2}));
    play.Move(0, Point2D::E);
    EXPECT_EQ(play.pointChanges, 1);
    EXPECT_EQ(play.rules.points, (GameplayModel::Points{1, 2}));
    play.Move(0, Point2D::E);
    EXPECT_EQ(play.rules.points, (GameplayModel::Points{2, 2}));
    play.rules.HandleChainUndo(play.Id(0, 0));
    EXPECT_EQ(play.rules.points, (GameplayModel::Points{0, 2}));
    // One change per single undo: the chain took two steps back.
    EXPECT_EQ(play.pointChanges, 4);
}

TEST(GameplayModel, ChainUndoCutsThePathBackToTheTile) {
    Play play({"S1 . . . D1"});
    for (int i = 0; i < 3; ++i)
        play.Move(0, Point2D::E);
    EXPECT_FALSE(play.rules.CanChainUndo(play.Id(3, 0))); // the tip stands there
    EXPECT_FALSE(play.rules.CanChainUndo(play.Id(4, 0))); // no path there
    EXPECT_TRUE(play.rules.CanChainUndo(play.Id(1, 0)));
    // The tip stands at x = 3, so the cut takes back 3 to 2 and 2 to 1. The chosen tile itself
    // stays on the path and becomes the tip's place.
    const auto back = play.rules.HandleChainUndo(play.Id(1, 0));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0].source, play.At(3, 0));
    EXPECT_EQ(back[1].destination, play.At(1, 0));
    EXPECT_EQ(play.TipAt(0), (Point2D{1, 0}));
    EXPECT_EQ(play.rules.HandleChainUndo(play.Id(0, 0)).size(), 1u);
    EXPECT_EQ(play.TipAt(0), (Point2D{0, 0}));
    EXPECT_FALSE(play.rules.CanChainUndo(play.Id(0, 0)));
    EXPECT_TRUE(play.rules.HandleChainUndo(play.Id(0, 0)).empty());
}

TEST(GameplayModel, ChainUndoAtEitherTeleportEndsBeforeThePassage) {
    // The moves go 0 to 1, through the passage 2 to 4, then to 5 and 6. Cutting at either teleport
    // end cannot leave the tip there, so it goes on to x = 1, the same result as cutting at 1:
    // three records back, one move left.
    for (int cutX : {2, 4, 1}) {
        Play play({"S1 . Ta # Ta . . D1"});
        for (int i = 0; i < 4; ++i)
            play.Move(0, Point2D::E);
        ASSERT_EQ(play.TipAt(0), (Point2D{6, 0}));
        ASSERT_TRUE(play.rules.CanChainUndo(play.Id(cutX, 0)));
        const auto back = play.rules.HandleChainUndo(play.Id(cutX, 0));
        EXPECT_EQ(back.size(), 3u) << cutX;
        EXPECT_EQ(play.TipAt(0), (Point2D{1, 0})) << cutX;
        EXPECT_EQ(play.rules.moves.At(0).size(), 1u) << cutX;
        for (int x : {2, 4, 5})
            EXPECT_FALSE(play.At(x, 0)->IsFilled()) << cutX << " " << x;
    }
}

TEST(GameplayModel, UnknownIdsFailLoudly) {
    Play play({"S1 . D1"});
    // An unknown tip or tile id throws out_of_range, while a known tip sent where no tile lies
    // throws invalid_argument. CanPlayerUndo is the exception and simply answers false for an
    // unknown tip.
    EXPECT_THROW((void)play.rules.CanPlayerMove(9, Point2D::E), std::out_of_range);
    EXPECT_THROW((void)play.rules.CanPlayerMove(0, 99), std::out_of_range);
    EXPECT_THROW(play.rules.HandlePlayerMove(9, Point2D::E), std::out_of_range);
    EXPECT_THROW(play.rules.HandlePlayerUndo(9), std::out_of_range);
    EXPECT_THROW((void)play.rules.CanChainUndo(99), std::out_of_range);
    EXPECT_THROW(play.rules.HandleChainUndo(play.Id(2, 0)), std::out_of_range);      // no tip's path there
    EXPECT_THROW(play.rules.HandlePlayerMove(0, Point2D::W), std::invalid_argument); // no tile to the west
    EXPECT_EQ(play.TipAt(0), (Point2D{0, 0}));
    EXPECT_FALSE(play.rules.CanPlayerUndo(9, Point2D::W));
}

TEST(GameplayEventDataFactory, ConvertsBetweenRecordsAndIds) {
    Play play({"S1 Ta # Ta D1"});
    // A teleport passage is used because it fills both destination fields, so the round trip
    // covers the secondary id as well.
    const GameplayEventData passage = play.Move(0, Point2D::E);
    const SerializedGameplayEventData serialized = GameplayEventDataFactory::SerializeGameplayEventData(passage);
    EXPECT_EQ(serialized,
              (SerializedGameplayEventData{0, play.Id(0, 0), Point2D::E, play.Id(1, 0), play.Id(3, 0), 1.0f}));

    const GameplayEventData rebuilt = GameplayEventDataFactory::CreateGameplayEventdata(serialized, *play.level);
    EXPECT_EQ(rebuilt, passage);
    // -1 and ids that match no tile both read as missing tiles.
    const GameplayEventData partial =
        GameplayEventDataFactory::CreateGameplayEventdata({0, -1, Point2D::W, 77, -1, 3.0f}, *play.level);
    EXPECT_EQ(partial.tip, play.level->tips.At(0).get());
    EXPECT_EQ(partial.source, nullptr);
    EXPECT_EQ(partial.destination, nullptr);
    EXPECT_EQ(partial.secondaryDestination, nullptr);
    EXPECT_EQ(partial.direction, Point2D::W);
    EXPECT_FALSE(partial.layer2);
    // The conversion back does not restore the input: the unmatched id 77 comes out as -1, and the
    // size 3.0 as 1.0, because serialising writes 1.0 here whatever was read.
    EXPECT_EQ(GameplayEventDataFactory::SerializeGameplayEventData(partial),
              (SerializedGameplayEventData{0, -1, Point2D::W, -1, -1, 1.0f}));
    // Missing tiles are tolerated but a missing tip is not: tip 5 does not exist on this board, so
    // the call throws instead of returning a record without a tip.
    EXPECT_THROW(GameplayEventDataFactory::CreateGameplayEventdata({5, -1, Point2D::W, -1, -1, 1.0f}, *play.level),
                 std::out_of_range);
}

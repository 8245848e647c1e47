#include "BoardFixture.h"
#include "core/LevelRecordJson.h"
#include "framework/api/IGameplayFlow.h"
#include "gameplay/ColorConfigProvider.h"
#include "gameplay/autoplay/Autoplayer.h"
#include "gameplay/views/HintView.h"
#include "generation/BakedLevelConfig.h"
#include "generation/LevelGenerationDriver.h"

#include <gtest/gtest.h>
#include <map>

namespace {

using Kind = Loom::PointerEvent::Kind;

struct FlowRecorder : Loomkit::Api::IGameplayFlow {
    std::vector<std::tuple<int, int, int>> stars; // (frame, stars, total)
    std::vector<std::tuple<int, int, int>> wins;
    void StarsChanged(int s, int t) override { stars.emplace_back(Loom::FrameLoop::Main().FrameCount(), s, t); }
    void GameplayWon(int s, int t) override { wins.emplace_back(Loom::FrameLoop::Main().FrameCount(), s, t); }
};

class GameplayBoardTest : public BoardFixture {};

// Sample "three-colors": tip 0 (colour 1) starts at (0, 4) on the top row, its destination is (4, 4).
TEST_F(GameplayBoardTest, DragForwardFillsCellsAndDraggingBackTakesTheLastStep) {
    Load("three-colors");
    Drag({{0, 4}, {1, 4}, {2, 4}}, false);
    EXPECT_EQ(TipCell(0), (Point2D{2, 4}));
    EXPECT_EQ(TileAt({1, 4}).value, 1);
    EXPECT_EQ(TileAt({2, 4}).value, 1);
    EXPECT_EQ(Count(GameplaySound::Move), 2u);
    ASSERT_EQ(Strips({0, 4}).size(), 1u);
    EXPECT_NEAR(Strips({0, 4})[0]->GetLength(), 1.0f, 1e-4f);
    ASSERT_EQ(Strips({1, 4}).size(), 1u);
    EXPECT_EQ(Strips({1, 4})[0]->direction, (Point2D{1, 0}));

    // Back one cell: the step is taken back with the single-undo sound; the shrunk strip goes on release.
    Slide({2, 4}, {1, 4});
    EXPECT_EQ(TipCell(0), (Point2D{1, 4}));
    EXPECT_EQ(TileAt({2, 4}).value, 0);
    EXPECT_EQ(Count(GameplaySound::SingleUndo), 1u);
    Pointer(Kind::Up, Pixel({1, 4}));
    Run(10);
    EXPECT_TRUE(Strips({1, 4}).empty());
    EXPECT_EQ(Strips({0, 4}).size(), 1u);
    EXPECT_FALSE(TipViewOf(0).isMoving);
    EXPECT_EQ(TipViewOf(0).GetTransform().GetPosition(), ViewAt({1, 4}).GetTransform().GetPosition());
}

// A resized window: the board is placed again inside the new screen, cells stay square, and drags
// are measured against the new cell spacing.
TEST_F(GameplayBoardTest, AResizedScreenPlacesTheBoardAgainAndDragsStillStepCellByCell) {
    Load("three-colors");
    const float pitchBefore = Pixel({1, 4}).x - Pixel({0, 4}).x;
    Loom::Screen::SetSize(300, 960);
    Step();
    for (Point2D cell : {Point2D{0, 4}, Point2D{4, 0}}) {
        EXPECT_GT(Pixel(cell).x, 0.0f);
        EXPECT_LT(Pixel(cell).x, 300.0f);
    }
    const float pitch = Pixel({1, 4}).x - Pixel({0, 4}).x;
    EXPECT_LT(pitch, pitchBefore);
    EXPECT_NEAR(Pixel({0, 3}).y - Pixel({0, 4}).y, pitch, 0.01f) << "square cells";
    EXPECT_NEAR(Movement().referenceDistance,
                ViewAt({1, 4}).GetTransform().GetPosition().x - ViewAt({0, 4}).GetTransform().GetPosition().x, 1e-5f);

    // A safe area that changes on its own (it may arrive a frame after the new size) moves the board too.
    Loom::Screen::SetSafeAreaOverride(Loom::Rect{0, 480, 300, 480});
    Step();
    EXPECT_NEAR((Pixel({0, 0}).y + Pixel({4, 4}).y) / 2, 720.0f, 0.5f) << "the middle of the lower half";

    Drag({{0, 4}, {1, 4}, {2, 4}}, false);
    EXPECT_EQ(TipCell(0), (Point2D{2, 4}));
}

TEST_F(GameplayBoardTest, BlockedOrShortDragsLeaveNoTrace) {
    Load("three-colors");
    const float cell = Pixel({1, 4}).x - Pixel({0, 4}).x;
    const Loom::Vector3 home = ViewAt({0, 4}).GetTransform().GetPosition();
    const float worldCell = ViewAt({1, 4}).GetTransform().GetPosition().x - home.x;

    // Against the top edge: a give of at most 0.2 cells, then back on release.
    Pointer(Kind::Down, Pixel({0, 4}));
    for (int i = 1; i <= 4; ++i)
        Pointer(Kind::Move, Pixel({0, 4}) + Loom::Vector2{0.0f, -0.25f * cell * static_cast<float>(i)});
    Run(8);
    const float give = TipViewOf(0).GetTransform().GetPosition().y - home.y;
    EXPECT_GT(give, 0.05f * worldCell);
    EXPECT_LE(give, 0.2f * worldCell + 1e-4f);
    Pointer(Kind::Up, Pixel({0, 4}));
    Run(10);
    EXPECT_EQ(TipViewOf(0).GetTransform().GetPosition(), home);

    // Less than it takes to enter the next cell.
    Pointer(Kind::Down, Pixel({0, 4}));
    Slide({0, 4}, {1, 4}, 0.35f);
    Pointer(Kind::Up, Pixel({0, 4}));
    Run(10);
    EXPECT_EQ(TipCell(0), (Point2D{0, 4}));
    EXPECT_EQ(TileAt({1, 4}).value, 0);
    EXPECT_TRUE(Strips({0, 4}).empty());
    EXPECT_EQ(Count(GameplaySound::Move), 0u);
}

TEST_F(GameplayBoardTest, PressingAPathCellCutsThePathBackToIt) {
    Load("three-colors");
    Drag({{0, 4}, {1, 4}, {2, 4}, {3, 4}});
    ASSERT_EQ(TipCell(0), (Point2D{3, 4}));

    // The cell the tip stands on and a cell no path entered do nothing.
    Click({3, 4});
    Click({2, 2});
    EXPECT_EQ(Rules().moves.At(0).size(), 3u);

    Click({1, 4});
    EXPECT_EQ(TipCell(0), (Point2D{1, 4}));
    EXPECT_TRUE(Movement().animating);
    // A second press while the cut plays is ignored.
    Click({0, 4});
    EXPECT_EQ(Rules().moves.At(0).size(), 1u);
    Run(20);
    EXPECT_FALSE(Movement().animating);
    EXPECT_EQ(TileAt({2, 4}).value, 0);
    EXPECT_EQ(TileAt({3, 4}).value, 0);
    EXPECT_EQ(Count(GameplaySound::ChainUndo), 1u);
    EXPECT_TRUE(Strips({1, 4}).empty());
    EXPECT_TRUE(Strips({2, 4}).empty());
    EXPECT_EQ(Strips({0, 4}).size(), 1u);
    EXPECT_EQ(TipViewOf(0).GetTransform().GetPosition(), ViewAt({1, 4}).GetTransform().GetPosition());

    // Pressing the source takes back every move; redoing the path works again.
    Click({0, 4});
    Run(20);
    EXPECT_TRUE(Rules().moves.At(0).empty());
    Drag({{0, 4}, {1, 4}, {2, 4}});
    EXPECT_EQ(TipCell(0), (Point2D{2, 4}));
}

// Sample "teleport-star": tip 0 starts at (0, 3); (1, 3) is a star, (2, 3) a teleport whose
// partner is (2, 1).
TEST_F(GameplayBoardTest, TeleportPassageEndsTheDragAndIsTakenBackWithTheStepAfterIt) {
    FlowRecorder flow;
    Loomkit::Api::LoomApi::gameplayModel = &flow;
    Load("teleport-star");
    EXPECT_FALSE(Movement().hintsEnabled);
    Drag({{0, 3}, {1, 3}, {2, 3}}, false);
    EXPECT_EQ(Movement().currentTipView, nullptr);
    EXPECT_EQ(TipCell(0), (Point2D{2, 1}));
    Run(30);
    EXPECT_EQ(TipViewOf(0).GetTransform().GetPosition(), ViewAt({2, 1}).GetTransform().GetPosition());
    EXPECT_EQ(Count(GameplaySound::Teleport), 2u);
    EXPECT_EQ(Count(GameplaySound::Star), 1u);
    Pointer(Kind::Up, Pixel({2, 3}));
    Run(5);

    // The star reached the facade a frame after the rules counted it.
    ASSERT_FALSE(flow.stars.empty());
    EXPECT_EQ(std::get<1>(flow.stars.back()), 1);
    EXPECT_EQ(std::get<2>(flow.stars.back()), 1);

    Drag({{2, 1}, {3, 1}}, false);
    EXPECT_EQ(TipCell(0), (Point2D{3, 1}));
    Slide({3, 1}, {2, 1});
    // The step and the passage went back together; the drag has ended.
    EXPECT_EQ(TipCell(0), (Point2D{1, 3}));
    EXPECT_EQ(Movement().currentTipView, nullptr);
    EXPECT_EQ(Count(GameplaySound::ChainUndo), 1u);
    Pointer(Kind::Up, Pixel({2, 1}));
    Run(30);
    EXPECT_EQ(TileAt({2, 3}).value, 0);
    EXPECT_EQ(TileAt({2, 1}).value, 0);
    EXPECT_EQ(TipViewOf(0).GetTransform().GetPosition(), ViewAt({1, 3}).GetTransform().GetPosition());
}

// The warning names what the configuration has instead of the pair asked for.
TEST_F(GameplayBoardTest, ALevelOutsideTheConfigurationIsGeneratedWithSetZeroAndSaysWhatExists) {
    const auto& config = *Content()->levelPacksConfig;
    const std::int32_t packs = config.NumPacks();
    const std::int32_t last = config.levelPacks[0].NumLevels() - 1;
    const std::int32_t lastStar = config.starPack.NumLevels() - 1;
    const std::string existing = "packs 0-" + std::to_string(packs - 1) + " and the star pack 666";
    const struct {
        int pack, level;
        std::string warning;
    } cases[] = {
        {0, 999, "pack 0 has no level 999 (levels 0-" + std::to_string(last) + ")"},
        {0, last + 1, "pack 0 has no level " + std::to_string(last + 1) + " (levels 0-" + std::to_string(last) + ")"},
        {packs, 0, "pack " + std::to_string(packs) + " does not exist (" + existing + ")"},
        {99, 0, "pack 99 does not exist (" + existing + ")"},
        {665, 0, "pack 665 does not exist (" + existing + ")"},
        {666, lastStar + 1,
         "pack 666 has no level " + std::to_string(lastStar + 1) + " (levels 0-" + std::to_string(lastStar) + ")"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pack) + ":" + std::to_string(c.level));
        Loom::Log::Capture capture;
        Load(c.pack, c.level);
        EXPECT_FALSE(Movement().hintsEnabled);
        EXPECT_EQ(Level().size, (Point2D{5, 5})); // parameter set 0 makes 5 x 5 boards
        EXPECT_FALSE(Controller()->generatorCallbackAttached);
        EXPECT_EQ(capture.Texts(Loom::LogLevel::Warning),
                  std::vector<std::string>{"[Gameplay] " + c.warning + "; playing a generated level"});
    }
    // The last entries themselves are played without a warning.
    for (const auto& [pack, level] : {std::pair{0, last}, {packs - 1, 0}, {666, lastStar}}) {
        Loom::Log::Capture capture;
        Load(pack, level);
        EXPECT_TRUE(capture.Texts(Loom::LogLevel::Warning).empty()) << pack << ":" << level;
    }
}

TEST_F(GameplayBoardTest, TheBoardTakesTheSchemeTheFacadeNames) {
    struct Case {
        int pack;
        const char* skin;
    };
    for (const Case& c : {Case{0, "default"}, Case{666, "starpack"}, Case{0, "ocean"}, Case{2, "ember"}}) {
        SCOPED_TRACE(std::to_string(c.pack) + " " + c.skin);
        currentSkin = c.skin;
        Load(c.pack, 0);
        EXPECT_EQ(Loomkit::Api::LoomApi::currentSkin, c.skin);
        EXPECT_EQ(ColorConfigProvider::GetColorConfig().name, c.skin);
    }
}

TEST_F(GameplayBoardTest, StarsReachTheFacadeOneFrameLaterWithTheValueOfThatFrame) {
    FlowRecorder flow;
    Loomkit::Api::LoomApi::gameplayModel = &flow;
    Load("teleport-star");
    Run(2);
    flow.stars.clear();
    // Two changes in one frame: each waits its own frame and reports what is current then.
    Controller()->OnPointsChanged();
    Controller()->OnPointsChanged();
    EXPECT_TRUE(flow.stars.empty());
    Rules().points->first = 1;
    const int frame = Loom::FrameLoop::Main().FrameCount();
    Step();
    ASSERT_EQ(flow.stars.size(), 2u);
    for (const auto& report : flow.stars)
        EXPECT_EQ(report, std::make_tuple(frame + 1, 1, 1));
    Loomkit::Api::LoomApi::gameplayModel = nullptr;
}

TEST_F(GameplayBoardTest, HintDataListsTheMovesTipByTip) {
    Load("three-colors");
    Drag({{0, 4}, {1, 4}, {2, 4}});
    const auto hints = GameplayController::GetHintData();
    ASSERT_EQ(hints.size(), 2u);
    EXPECT_EQ(hints[0].tipID, 0);
    EXPECT_EQ(hints[0].sourceID, TileAt({0, 4}).id);
    EXPECT_EQ(hints[1].destinationID, TileAt({2, 4}).id);
    EXPECT_EQ(hints[1].secondaryDestinationID, -1);
    EXPECT_EQ(hints[1].direction, (Point2D{1, 0}));
}

// Plays a level to the end through the pointer path; returns the frame the win was reported.
int Autoplay(int maxFrames) {
    int reported = -1;
    auto* controller = GameplayController::InstanceIfExists();
    const auto connection1 = controller->WinReported.Add([&](int, int) { reported = Loom::FrameLoop::Main().FrameCount(); });
    controller->GameObject().AddComponent<Autoplayer>();
    for (int frame = 0; frame < maxFrames && reported < 0; ++frame)
        Loom::FrameLoop::Main().Step(1.0f / 60.0f);
    return reported;
}

TEST_F(GameplayBoardTest, AutoplayWinsEveryShippedSampleAndTheWinIsReportedAfterTheAnimation) {
    // Every hand-made record, baked boards with warp cells (pack 4: sets 8 and 4) and a generated board.
    std::vector<std::pair<int, int>> entries;
    for (const char* record :
         {"first-drag", "first-undo", "first-cut", "three-colors", "first-forced", "first-crossing", "crossing",
          "first-teleport", "first-star", "teleport-star", "first-warp"})
        entries.push_back(EntryOf(record));
    entries.insert(entries.end(), {{4, 1}, {4, 21}, {-1, -1}});
    for (auto [pack, level] : entries) {
        SCOPED_TRACE(std::to_string(pack) + ":" + std::to_string(level));
        FlowRecorder flow;
        Loomkit::Api::LoomApi::gameplayModel = &flow;
        Load(pack, level);
        // Only the tutorials start with hints.
        const auto* entry = Content()->levelPacksConfig->GetLevel(pack, level);
        EXPECT_EQ(Movement().hintsEnabled, entry != nullptr && entry->isTutorial);
        int wonFrame = -1;
        const auto connection2 = Rules().GameplayWon.Add([&] { wonFrame = Loom::FrameLoop::Main().FrameCount(); });
        const int reported = Autoplay(4000);
        ASSERT_GE(reported, 0) << "not won";
        EXPECT_TRUE(Rules().CheckVictoryConditions());
        EXPECT_TRUE(Movement().movementBlocked);
        EXPECT_EQ(Movement().levelView->hintView->forwardArrowRenderer->IsEnabled(), false);
        // The win waits for every cell flash of the longest path (0.035 s each).
        std::size_t longest = 0;
        for (const auto& [tip, moves] : Rules().moves)
            longest = std::max(longest, moves.size());
        EXPECT_GE(reported - wonFrame, static_cast<int>(longest * 0.035 * 60.0));
        EXPECT_EQ(Loomkit::Utils::AnimationSequencer::AnimationSequencer::InstanceIfExists()->sequenceCount, 0);
        ASSERT_EQ(flow.wins.size(), 1u);
        Run(120);
        EXPECT_EQ(flow.wins.size(), 1u);
        // Every tip ended on its destination, a winning jump included, and faded out there.
        for (const auto& [tipID, tip] : Level().tips) {
            const Loom::Vector3 at = TipViewOf(tipID).GetTransform().GetPosition();
            EXPECT_LT(Loom::Vector3::Distance(at, ViewAt(tip->position).GetTransform().GetPosition()), 1e-3f)
                << "tip " << tipID << " at " << at.x << ", " << at.y;
            EXPECT_NEAR(TipViewOf(tipID).spriteRenderer->GetColor().a, 0.0f, 1e-3f) << "tip " << tipID;
        }
        Loomkit::Api::LoomApi::gameplayModel = nullptr;
    }
}

// After the win the board is done: dragging a tip back along its path, pressing a cell of a path
// (a cut) or dragging another tip changes nothing, and the end of a later animation (the win flash
// played again) reports no second win.
TEST_F(GameplayBoardTest, AfterTheWinInputMovesNothingAndALaterAnimationReportsNoSecondWin) {
    FlowRecorder flow;
    Loomkit::Api::LoomApi::gameplayModel = &flow;
    Load("three-colors");
    int reports = 0;
    const auto connection3 = Controller()->WinReported.Add([&](int, int) { ++reports; });
    ASSERT_GE(Autoplay(4000), 0);
    Run(120);
    ASSERT_EQ(flow.wins.size(), 1u);
    Controller()->GameObject().RequireComponent<Autoplayer>().SetEnabled(false);

    auto snapshot = [&] {
        std::vector<std::string> state;
        for (const auto& [tipID, moves] : Rules().moves)
            state.push_back("tip " + std::to_string(tipID) + " at " + TipCell(tipID).ToString() + " after " +
                            std::to_string(moves.size()) + " moves");
        for (const auto& column : Level().tiles)
            for (const auto& tile : column)
                if (tile)
                    state.push_back(tile->position.ToString() + " holds " + std::to_string(tile->value));
        return state;
    };
    const auto before = snapshot();
    Feedback().sounds.clear();
    const GameplayEventData& last = Rules().moves.At(0).back();
    const Point2D tip = TipCell(0), back = last.source->position;
    Drag({tip, back});                                        // would take the last step back
    Click(Rules().moves.At(0).front().destination->position); // would cut the path after its first step
    Drag({TipCell(1), back});
    Run(30);
    EXPECT_EQ(snapshot(), before);
    EXPECT_TRUE(Feedback().sounds.empty());
    EXPECT_EQ(Loomkit::Utils::AnimationSequencer::AnimationSequencer::InstanceIfExists()->sequenceCount, 0);

    Movement().levelView->AnimateWin(Rules().moves);
    EXPECT_EQ(Loomkit::Utils::AnimationSequencer::AnimationSequencer::InstanceIfExists()->sequenceCount, 1);
    Run(120);
    EXPECT_EQ(Loomkit::Utils::AnimationSequencer::AnimationSequencer::InstanceIfExists()->sequenceCount, 0);
    EXPECT_EQ(flow.wins.size(), 1u);
    EXPECT_EQ(reports, 1);
    Loomkit::Api::LoomApi::gameplayModel = nullptr;
}

} // namespace

namespace {

// The win flash runs along the path cell after cell, 0.035 s apart; a teleport passage flashes
// its entry right after the cell before it and its exit as the next step.
TEST_F(GameplayBoardTest, WinFlashRunsAlongEachPathThroughTheTeleport) {
    Load("teleport-star");
    ASSERT_GE(Autoplay(4000), 0);
    Run(120); // let the first win animation finish
    const std::vector<Point2D> path = {{0, 3}, {1, 3}, {2, 3}, {2, 1}, {3, 1}, {4, 1}};
    std::map<std::int32_t, int> firstPulse;
    Movement().levelView->AnimateWin(Rules().moves);
    for (int frame = 1; frame <= 40; ++frame) {
        Step();
        for (const Point2D& cell : path)
            if (!firstPulse.contains(TileAt(cell).id) && ViewAt(cell).allGraphicsTransform->GetLocalScale() > 1.001f)
                firstPulse[TileAt(cell).id] = frame;
    }
    ASSERT_EQ(firstPulse.size(), path.size());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const int gap = firstPulse[TileAt(path[i]).id] - firstPulse[TileAt(path[i - 1]).id];
        EXPECT_GE(gap, 2) << path[i].ToString();
        EXPECT_LE(gap, 3) << path[i].ToString();
    }
    // The tip grows and fades with the destination's flash.
    EXPECT_GT(TipViewOf(0).spriteTransform->GetLocalScale(), 1.5f);
}

} // namespace

namespace {

// A pack whose record is broken and whose baked seed is refused: both are logged and the scene
// plays a generated board instead.
class BrokenPackTest : public BoardFixture {
protected:
    std::shared_ptr<const GameplayContent> SceneContent() override {
        auto content = std::make_shared<GameplayContent>();
        content->colorConfigContainer = Content()->colorConfigContainer;
        content->generatorParameters = Content()->generatorParameters;
        nlohmann::ordered_json record = LevelRecordJson::ToJson(
            LevelRecordJson::ReadFile(std::string(LOOM_SOURCE_DIR) + "/content/levels/samples/three-colors.json")
                .level);
        record["kind"] = "record";
        record["serializedTips"][0]["value"] = "red";
        LevelGenerationDriver driver(content->generatorParameters);
        std::int32_t refused = 0;
        while (driver.GeneratePrebakedLevel(refused, 0) != nullptr)
            ++refused;
        nlohmann::ordered_json packs = nlohmann::ordered_json::parse(
            R"({"levelPacks": [{"title": "Broken", "levels": [null, {"kind": "baked", "parametersID": 0}]}]})");
        packs["levelPacks"][0]["levels"][0] = record;
        packs["levelPacks"][0]["levels"][1]["seed"] = refused;
        refusedSeed = refused;
        capture = std::make_unique<Loom::Log::Capture>();
        content->levelPacksConfig = Loomkit::LevelPacks::LevelPacksConfig::FromJson(packs, "broken.json");
        return content;
    }
    std::unique_ptr<Loom::Log::Capture> capture;
    std::int32_t refusedSeed = 0;
};

TEST_F(BrokenPackTest, BadEntriesAreLoggedByPackAndLevelAndAGeneratedBoardIsPlayed) {
    Load(0, 0);
    EXPECT_EQ(Level().size, (Point2D{5, 5}));
    EXPECT_FALSE(Movement().hintsEnabled);
    const auto errors = capture->Texts(Loom::LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(
        errors[0].rfind(
            "[LevelPacks] pack 0 (\"Broken\") level 0: broken.json: $.levelPacks[0].levels[0].serializedTips[0].value",
            0),
        0u)
        << errors[0];

    // The entry left empty says so when it is played.
    EXPECT_TRUE(capture->Contains(Loom::LogLevel::Warning,
                                  "[Gameplay] pack 0 level 0 is an empty entry; playing a generated level"));

    capture->Clear();
    Load(0, 1);
    EXPECT_TRUE(capture->Contains(Loom::LogLevel::Error, "[Gameplay] The baked seed " + std::to_string(refusedSeed) +
                                                             " of parameter set 0 (pack 0 level 1) is refused by the "
                                                             "generator; a level is generated instead"));
    EXPECT_TRUE(Controller()->gameplayInitialized);
}

} // namespace

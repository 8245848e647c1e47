/*
 * Drives the level editor inside the test process, from single clicks on grid cells up to a level
 * that is painted, saved, played and saved again with its hints. The fixture loads the editor
 * scene with a level folder of its own and a clock the tests move by hand; its helpers find the
 * controller, the grid and the cells from there. Clicks change cells, the grid turns cells into a
 * record and back, and the store keeps records as files. Tests without the fixture cover the pure
 * rules: kind cycling, default names, accepted file names and file storage.
 */
#include "core/HintReplay.h"
#include "core/LevelRecordJson.h"
#include "engine/base/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/store/DataFolder.h"
#include "gameplay/editor/CustomLevelStore.h"
#include "gameplay/editor/EditorLevelView.h"
#include "gameplay/editor/EditorTile.h"
#include "gameplay/editor/LevelEditorController.h"
#include "gameplay/editor/LevelEditorScene.h"
#include "tests/gameplay/BoardFixture.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <unistd.h>

namespace {

using Point2D = Loomkit::Utils::Math::Point2D;

// A folder of this process and test only, emptied first.
std::filesystem::path TestFolder(const std::string& name) {
    const auto dir = std::filesystem::temp_directory_path() / ("loom-editor-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

SerializedTileModel Tile(Point2D position, std::int32_t id, TileType type, std::int32_t parameter1 = 0,
                         std::int32_t parameter2 = 0) {
    SerializedTileModel tile;
    tile.position = position;
    tile.id = id;
    tile.tileType = type;
    tile.parameter1 = parameter1;
    tile.parameter2 = parameter2;
    return tile;
}

// Builds a time point from local calendar values. The tm structure counts years from 1900 and
// months from 0, so January 2025 becomes 125 and 0. The -1 leaves it to mktime to decide whether
// daylight saving applies on that date.
LevelEditorController::Clock::time_point LocalTime(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;
    return LevelEditorController::Clock::from_time_t(std::mktime(&local));
}

// The editor scene (a 7 x 9 grid) over the shipped content, with the gameplay scene it plays in.
class LevelEditorTest : public BoardFixture {
protected:
    std::filesystem::path folder;
    // Seconds shown by the editor's clock. The editor reads this field through the function set at
    // the end of SetUp, so a test passes time by assigning to it.
    float realTime = 10.0f;

    void SetUp() override {
        BoardFixture::SetUp();
        // The panel takes its look from the content's theme.
        Loom::RunFolders::Set({}, std::filesystem::path(LOOM_SOURCE_DIR) / "content");
        folder = TestFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The brush value is static and outlives a test. Tests that paint without choosing a
        // colour rely on it starting at 1.
        LevelEditorController::value = 1;
        // The builder captures this fixture, so the scene is registered anew for each test. It
        // reads the folder when the scene is built, which is why the folder is made first.
        Loom::SceneManager::RegisterScene("LevelEditor", [this](Loom::Scene& scene) {
            LevelEditorSceneSettings settings;
            settings.content = Content();
            settings.gridSize = {7, 9};
            settings.levelFolder = folder;
            settings.generationAttemptsPerFrame = 400;
            BuildLevelEditorScene(scene, settings);
        });
        Loom::SceneManager::LoadScene("LevelEditor");
        Step();
        // Editor() dereferences the controller it finds, so the clock can be replaced only once
        // the scene is loaded.
        Editor().realTime = [this] { return realTime; };
    }

    // The run folders are set through a static call and would otherwise carry this content folder
    // into later tests.
    void TearDown() override {
        BoardFixture::TearDown();
        Loom::RunFolders::Set({}, {});
    }

    LevelEditorController& Editor() const { return *Loom::FindObjectOfType<LevelEditorController>(true); }
    EditorLevelView& Grid() const { return *Editor().editorLevelView; }
    EditorTile& Cell(Point2D position) const { return *Grid().TileAt(position); }

    // A click on a grid cell through the real pointer path, with a mouse button.
    void ClickCell(Point2D position, int button = 0) {
        // The cell's world position is turned into a pixel by the editor's own camera, so a click
        // lands correctly wherever the grid is laid out. Press and release are queued in separate
        // steps, and the cell's new kind can be read once this returns.
        const Loom::Vector2 pixel = Editor().editorCamera->WorldToScreen(Cell(position).GetTransform().GetPosition());
        Loom::InputSystem::Main().Queue().PushPointer(Loom::PointerEvent::Kind::Down, pixel, 0, button);
        Step();
        Loom::InputSystem::Main().Queue().PushPointer(Loom::PointerEvent::Kind::Up, pixel, 0, button);
        Step();
    }
    // Left-clicks until the cell has the wanted kind. The left cycle holds eight kinds, so nine
    // clicks are more than a full round; from Empty, Star is the furthest at seven. Warp is not in
    // that cycle and cannot be painted this way, so the assertion fails for it. That assertion
    // leaves only this helper, not the calling test. The cell also takes the current brush value,
    // so set the brush before painting.
    void Paint(Point2D position, TileType type) {
        for (int guard = 0; guard < 9 && Cell(position).type != type; ++guard)
            ClickCell(position);
        ASSERT_EQ(Cell(position).type, type);
    }
};

// Button 0 steps forward, button 1 back, both wrapping between Star and Empty, and button 2 keeps
// the kind. Any other tested number gives no kind at all. Warp behaves as if it lay between
// Teleport and Star: a cell that already is one can leave it either way, but stepping from
// Teleport to Star or back passes over it.
TEST(EditorTileCycle, ButtonsStepThroughTheKindsAndSkipWarps) {
    struct Case {
        TileType from;
        int button;
        std::optional<TileType> to;
    };
    const Case cases[] = {
        {TileType::Empty, 0, TileType::Standard},
        {TileType::Standard, 0, TileType::Source},
        {TileType::Source, 0, TileType::Destination},
        {TileType::Destination, 0, TileType::Multilayer},
        {TileType::Multilayer, 0, TileType::ForcedColor},
        {TileType::ForcedColor, 0, TileType::Teleport},
        {TileType::Teleport, 0, TileType::Star},
        {TileType::Star, 0, TileType::Empty},
        {TileType::Empty, 1, TileType::Star},
        {TileType::Star, 1, TileType::Teleport},
        {TileType::Standard, 1, TileType::Empty},
        {TileType::Warp, 0, TileType::Star},
        {TileType::Warp, 1, TileType::Teleport},
        {TileType::Teleport, 2, TileType::Teleport},
        {TileType::Warp, 2, TileType::Warp},
        {TileType::Empty, 3, std::nullopt},
        {TileType::Empty, -1, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditorTile::CycledType(c.from, c.button), c.to)
            << "from " << static_cast<int>(c.from) << " with button " << c.button;
}

// The name is two digits each of year, month and day, a dash, then hour and minute: 17 January
// 2025 at 15:30:59 gives 250117-1530, with the seconds dropped. The generation number counts
// seconds from the start of 2018 in local time, so one day later gives 86400, and a moment before
// the start gives 0 rather than -1.
TEST(LevelEditorNames, DefaultNameAndGenerationNumberFollowTheLocalClock) {
    EXPECT_EQ(LevelEditorController::DefaultLevelName(LocalTime(2025, 1, 17, 15, 30, 59)), "250117-1530");
    EXPECT_EQ(LevelEditorController::DefaultLevelName(LocalTime(2031, 12, 3, 0, 5, 0)), "311203-0005");
    EXPECT_EQ(LevelEditorController::GenerationLevelNumber(LocalTime(2018, 1, 1, 0, 0, 0)), 0);
    EXPECT_EQ(LevelEditorController::GenerationLevelNumber(LocalTime(2018, 1, 1, 0, 0, 1)), 1);
    EXPECT_EQ(LevelEditorController::GenerationLevelNumber(LocalTime(2017, 12, 31, 23, 59, 59)), 0);
    EXPECT_EQ(LevelEditorController::GenerationLevelNumber(LocalTime(2018, 1, 2, 0, 0, 0)), 86400);
    EXPECT_EQ(LevelEditorController::AssetPath("a"), "Assets/_Knotline/Resources/CustomLevels/a.asset");
}

TEST(CustomLevelStoreNames, OnlyPlainFileNamesAreTaken) {
    // Tests the limit from both sides: a name of exactly this length is taken, and one character
    // more is refused.
    const std::string longest(CustomLevelStore::MAX_NAME_LENGTH, 'a');
    struct Case {
        std::string name;
        bool safe;
    };
    // A dot is allowed inside a name but not at its start. The name with a NUL is built with an
    // explicit length of 3, since a plain literal would end at the NUL and test just the letter
    // before it.
    const Case cases[] = {
        {"250117-1530", true}, {"level_2.v1", true}, {longest, true},  {longest + "a", false},
        {"", false},           {".hidden", false},   {"..", false},    {"../up", false},
        {"a/b", false},        {"a\\b", false},      {"a%2Fb", false}, {std::string("a\0b", 3), false},
        {"a b", false},        {"é", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomLevelStore::IsSafeName(c.name), c.safe) << c.name;
}

TEST(CustomLevelStoreFiles, SavedRecordsAreListedAndReadBackAndUnsafeNamesWriteNothing) {
    const auto folder = TestFolder("store");
    CustomLevelStore store(folder / "CustomLevels");
    EXPECT_TRUE(store.List().empty()); // no folder yet

    SerializedLevelModel record;
    record.name = "b-level";
    record.size = {3, 1};
    record.serializedTiles = {Tile({0, 0}, 0, TileType::Source, 1), Tile({2, 0}, 2, TileType::Destination, 1)};
    SerializedTipModel tip;
    tip.id = 0;
    tip.value = 1;
    tip.position = {0, 0};
    record.serializedTips = {tip};
    store.Save(record);
    // The same record is stored under a second name, and in reverse alphabetical order, so the
    // listing below also shows that names come back sorted.
    record.name = "a-level";
    store.Save(record);
    EXPECT_EQ(store.List(), (std::vector<std::string>{"a-level", "b-level"}));
    EXPECT_EQ(store.Load("b-level").serializedTiles, record.serializedTiles);

    record.name = "../escape";
    EXPECT_THROW(store.Save(record), std::invalid_argument);
    // Joined to the store's folder, the refused name would point one level up, so that is where a
    // stray file is looked for.
    EXPECT_FALSE(std::filesystem::exists(folder / "escape.json"));
    // Only the two records: no temporary file stays behind.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder / "CustomLevels"))
        ++files;
    EXPECT_EQ(files, 2);
}

// A teleport's first parameter holds the id of its partner, so each of the two must name the
// other. The single source yields a single tip, with id 0 and the brush value 1. The seven stored
// tiles are one source, one destination, two teleports and three stars.
TEST_F(LevelEditorTest, ARecordOfTwoTeleportsLinksThemAndNumbersTipsFromZero) {
    Paint({0, 0}, TileType::Source);
    Paint({4, 0}, TileType::Destination);
    Paint({1, 0}, TileType::Teleport);
    Paint({3, 0}, TileType::Teleport);
    Paint({2, 2}, TileType::Star);
    Paint({2, 3}, TileType::Star);
    Paint({2, 4}, TileType::Star);
    const SerializedLevelModel record = Grid().CreateLevel();
    EXPECT_EQ(record.size, Point2D(7, 9));
    EXPECT_EQ(record.stars, 3);
    ASSERT_EQ(record.serializedTips.size(), 1u);
    EXPECT_EQ(record.serializedTips[0].id, 0);
    EXPECT_EQ(record.serializedTips[0].value, 1);
    const std::int32_t first = Cell({1, 0}).id, second = Cell({3, 0}).id;
    for (const SerializedTileModel& tile : record.serializedTiles)
        if (tile.tileType == TileType::Teleport)
            EXPECT_EQ(tile.parameter1, tile.id == first ? second : first);
    EXPECT_EQ(record.serializedTiles.size(), 7u); // empty cells are left out
}

// Painting accepts any number of teleports; the count is checked when the record is built. The
// same grid is refused with one, accepted with two and refused again with three.
TEST_F(LevelEditorTest, OneOrThreeTeleportsAreRefused) {
    Paint({1, 0}, TileType::Teleport);
    try {
        Grid().CreateLevel();
        ADD_FAILURE() << "one teleport was taken";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "There cannot be 1 teleport! (only 0 or 2)");
    }
    Paint({2, 0}, TileType::Teleport);
    EXPECT_NO_THROW(Grid().CreateLevel());
    Paint({3, 0}, TileType::Teleport);
    try {
        Grid().CreateLevel();
        ADD_FAILURE() << "three teleports were taken";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "There cannot be more than 2 teleports! (only 0 or 2)");
    }
}

TEST_F(LevelEditorTest, ClicksCycleByButtonAndTakeTheBrushColour) {
    // A brush other than the default 1 shows that the source below took its colour from the brush.
    LevelEditorController::value = 4;
    ClickCell({0, 0}, 1);
    EXPECT_EQ(Cell({0, 0}).type, TileType::Star);
    ClickCell({0, 0}, 1);
    EXPECT_EQ(Cell({0, 0}).type, TileType::Teleport);
    ClickCell({0, 0}, 2);
    EXPECT_EQ(Cell({0, 0}).type, TileType::Teleport);
    ClickCell({1, 1}, 0);
    ClickCell({1, 1}, 0);
    EXPECT_EQ(Cell({1, 1}).type, TileType::Source);
    EXPECT_EQ(Cell({1, 1}).parameter1, 4);
}

TEST_F(LevelEditorTest, ASmallerRecordFillsTheLowerLeftAndALargerOneIsRefused) {
    SerializedLevelModel record;
    // The record is one cell smaller than the grid each way. Its last cell is (5,7), so (6,8) lies
    // outside it and must stay empty.
    record.size = {6, 8};
    record.serializedTiles = {Tile({0, 0}, 10, TileType::Source, 0), Tile({5, 7}, 11, TileType::Destination, 2)};
    SerializedTipModel tip;
    tip.id = 0;
    tip.value = 2;
    tip.position = {0, 0};
    record.serializedTips = {tip};
    Grid().LoadLevel(record);
    EXPECT_EQ(Cell({5, 7}).type, TileType::Destination);
    EXPECT_EQ(Cell({5, 7}).parameter1, 2);
    // A generated record's source has no colour of its own: it takes its tip's.
    EXPECT_EQ(Cell({0, 0}).parameter1, 2);
    EXPECT_EQ(Cell({6, 8}).type, TileType::Empty);

    record.size = {5, 9};
    EXPECT_NO_THROW(Grid().LoadLevel(record)); // as high as the grid, narrower
    record.size = {8, 9};
    // This star marks the grid's state before the two refusals, one for width and one for height.
    // It survives only if the size is checked before any cell is changed.
    Paint({3, 3}, TileType::Star);
    try {
        Grid().LoadLevel(record);
        ADD_FAILURE() << "a record wider than the grid was loaded";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "SIZE MISMATCH!");
    }
    record.size = {7, 10};
    EXPECT_THROW(Grid().LoadLevel(record), std::logic_error);
    EXPECT_EQ(Cell({3, 3}).type, TileType::Star); // the grid keeps its cells
}

// Clicks cannot produce warps, so they come in through a loaded record. The first parameter is the
// id of the landing tile and the second the direction. The landing is compared with the id of the
// opposite grid cell, not with 100 or 101, so the test does not depend on how the grid numbers its
// cells.
TEST_F(LevelEditorTest, WarpsOfALoadedRecordKeepTheirLandingAndDirection) {
    SerializedLevelModel record;
    record.size = {7, 9};
    record.serializedTiles = {Tile({0, 4}, 100, TileType::Warp, 101, 3), Tile({6, 4}, 101, TileType::Warp, 100, 1)};
    Grid().LoadLevel(record);
    const SerializedLevelModel built = Grid().CreateLevel();
    ASSERT_EQ(built.serializedTiles.size(), 2u);
    for (const SerializedTileModel& tile : built.serializedTiles) {
        const bool west = tile.position == Point2D(0, 4);
        EXPECT_EQ(tile.parameter1, west ? Cell({6, 4}).id : Cell({0, 4}).id);
        EXPECT_EQ(tile.parameter2, west ? 3 : 1);
    }
}

// Number keys pick a colour directly, while negative scrolling raises the brush by one and
// positive scrolling lowers it, wrapping between 5 and 1. A change is accepted only when the delay
// since the last one has passed.
TEST_F(LevelEditorTest, TheBrushChangesOncePerDelayAndWraps) {
    int repaints = 0;
    const auto connection = Editor().WantRepaint.Add([&repaints] { ++repaints; });
    const bool none[5] = {false, false, false, false, false};
    const bool three[5] = {false, false, true, false, false};
    const bool oneAndFour[5] = {true, false, false, true, false};
    Editor().lastTimeScroll = 0.0f;
    realTime = 10.0f;
    Editor().UpdateBrush(three, 0.0f);
    EXPECT_EQ(LevelEditorController::value, 3);
    realTime = 10.0f + LevelEditorController::BRUSH_REPEAT_DELAY * 0.99f;
    Editor().UpdateBrush(none, -1.0f); // too soon after the key
    EXPECT_EQ(LevelEditorController::value, 3);
    realTime = 10.0f + LevelEditorController::BRUSH_REPEAT_DELAY;
    Editor().UpdateBrush(none, -1.0f);
    EXPECT_EQ(LevelEditorController::value, 4);
    realTime += 1.0f;
    Editor().UpdateBrush(none, 0.0f); // nothing pressed: the delay does not restart
    EXPECT_EQ(LevelEditorController::value, 4);
    // The clock has not moved since the idle call, so this change is accepted only because that
    // call left the delay alone.
    Editor().UpdateBrush(oneAndFour, 0.0f); // the highest key wins
    EXPECT_EQ(LevelEditorController::value, 4);
    realTime += 1.0f;
    LevelEditorController::value = 5;
    Editor().UpdateBrush(none, -0.5f);
    EXPECT_EQ(LevelEditorController::value, 1);
    realTime += 1.0f;
    Editor().UpdateBrush(none, 0.5f);
    EXPECT_EQ(LevelEditorController::value, 5);
    // The accepted changes set the brush to 3, 4, 4 again, 1 and 5. Choosing the colour already
    // held still asks for a repaint; the early scroll and the idle call do not.
    EXPECT_EQ(repaints, 5);
}

// Load and Save each log the same error once, hence the count of 2, and nothing reaches the store.
TEST_F(LevelEditorTest, OperationsWithoutARecordLogAndPlayGoesOn) {
    Loom::Log::Capture capture;
    Editor().Load();
    Editor().Save(false);
    const std::vector<std::string> errors = capture.Texts(Loom::LogLevel::Error);
    EXPECT_EQ(std::count(errors.begin(), errors.end(), "No level specified."), 2);
    EXPECT_TRUE(Editor().store->List().empty());
}

TEST_F(LevelEditorTest, APaintedLevelIsSavedPlayedSavedWithHintsAndValidates) {
    // A red path over three cells and a blue one beside it.
    Paint({0, 0}, TileType::Source);
    Paint({1, 0}, TileType::Standard);
    Paint({2, 0}, TileType::Destination);
    LevelEditorController::value = 2;
    Paint({0, 1}, TileType::Source);
    Paint({1, 1}, TileType::Standard);
    Paint({2, 1}, TileType::Destination);
    Editor().levelName = "painted";
    Editor().Save(true);
    // The grid is emptied before loading, so the cells checked next can only have come from the
    // file.
    Editor().Clear();
    EXPECT_EQ(Cell({0, 0}).type, TileType::Empty);
    Editor().LoadFile("painted");
    EXPECT_EQ(Cell({2, 1}).type, TileType::Destination);
    EXPECT_EQ(Cell({2, 1}).parameter1, 2);

    Editor().Play();
    Step();
    ASSERT_NE(Controller(), nullptr);
    ASSERT_TRUE(Controller()->gameplayInitialized);
    EXPECT_EQ(Level().tips.size(), 2u);
    Drag({{0, 0}, {1, 0}, {2, 0}});
    Drag({{0, 1}, {1, 1}, {2, 1}});
    EXPECT_TRUE(Rules().gameplayWon);
    Editor().SaveWithHints();

    const SerializedLevelModel saved = LevelRecordJson::ReadFile(folder / "painted.json").level;
    EXPECT_EQ(saved.name, "painted");
    // Each drag crosses three cells in two moves, and two drags give four hints.
    EXPECT_EQ(saved.serializedHints.size(), 4u);
    // The replay uses the record read from disk, so it shows that the stored hints alone win the
    // level.
    const HintReplayResult replay = HintReplay::Replay(saved);
    EXPECT_TRUE(replay.won) << replay.problem;

    Editor().Edit();
    Step();
    EXPECT_EQ(Controller(), nullptr);
    EXPECT_TRUE(Grid().GameObject().IsActiveSelf());
}

} // namespace

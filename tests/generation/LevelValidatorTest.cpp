/*
 * Tests the single checks that decide whether a generated level is accepted. Boards are drawn as
 * rows of characters and turned into a level model, and from that into the generator's flat board,
 * so one picture serves both ways of asking. Most tests hand a table of such pictures to a shared
 * loop that wants the same answer from both. The replay check needs recorded moves and the full
 * model, so it has a prepared level and tests of its own.
 */
#include "generation/LevelValidator.h"

#include "core/LevelModel.h"
#include "core/TileFactory.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>
#include <string>

using Loomkit::Utils::Math::Point2D;

namespace {

// Builds small boards from rows of characters, north row first:
// '.' plain, 'X' crossing, '*' star, 'a'-'i' source of colour 1-9, 'A'-'I' destination of that
// colour, ' ' no tile. Every source gets the tip of its colour (id = colour - 1).
std::unique_ptr<LevelModel> Board(const std::vector<std::string>& rows) {
    const auto height = static_cast<std::int32_t>(rows.size());
    // The width comes from the first row, so there must be at least one row and no later row may
    // be shorter.
    const auto width = static_cast<std::int32_t>(rows.front().size());
    auto level = std::make_unique<LevelModel>(Point2D{width, height});
    std::int32_t id = 0;
    for (std::int32_t row = 0; row < height; ++row) {
        for (std::int32_t x = 0; x < width; ++x) {
            const char c = rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
            // The rows are written north first while y grows northwards, so the row number is
            // turned round: with three rows, row 0 becomes y = 2.
            const Point2D p{x, height - 1 - row};
            TileType type = TileType::Standard;
            std::int32_t colour = 0;
            // Leaves before an id is taken, so ids run without gaps over the tiles that exist.
            if (c == ' ')
                continue;
            if (c == 'X')
                type = TileType::Multilayer;
            else if (c == '*')
                type = TileType::Star;
            else if (c >= 'a' && c <= 'i')
                type = TileType::Source, colour = c - 'a' + 1;
            else if (c >= 'A' && c <= 'I')
                type = TileType::Destination, colour = c - 'A' + 1;
            // The letter gives the colour by its distance from the start of its range: 'c' is 'c'
            // - 'a' + 1 = 3. Other kinds keep colour 0.
            level->AddTile(TileFactory::CreateTileModel(type, id++, p, colour, 0));
            // The tip's id follows from the colour, so a picture should hold one source of a
            // colour at most. A second 'a' would ask for another tip with id 0.
            if (type == TileType::Source)
                level->AddTip(std::make_unique<TipModel>(colour - 1, colour, p));
        }
    }
    return level;
}

// The same board in the generator's flat form, tips on their sources.
GeneratorBoard FlatBoard(const LevelModel& level) {
    GeneratorBoard board;
    // The board has to get its size before tiles are placed on it.
    board.Reset(level.size);
    for (const auto& column : level.tiles)
        for (const auto& tile : column)
            if (tile)
                board.Place(tile->position, tile->tileType, tile->id, tile->parameter1(), 0).parameter2 =
                    tile->parameter2();
    // Both positions are given the tip's present cell, which is its source as long as no move has
    // been played.
    for (const auto& [id, tip] : level.tips)
        board.tips.push_back({tip->id, tip->value, tip->position, tip->position, 0, 0});
    return board;
}

struct Case {
    const char* name;
    std::vector<std::string> rows;
    bool accepted;
};

// Each case is asked of the level model and of the generator's flat board: both must agree.
void ExpectCases(LevelValidator& validator, const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        // The flat board is made from this same model, so a difference between the two answers
        // comes from the check and not from the picture.
        auto level = Board(c.rows);
        EXPECT_EQ(validator.Validate(*level, 0), c.accepted) << validator.Name() << ": " << c.name;
        // An empty answer fails too, so this loop suits checks that can decide on the flat board.
        EXPECT_EQ(validator.ValidateBoard(FlatBoard(*level), 0), std::optional<bool>(c.accepted))
            << validator.Name() << " on the flat board: " << c.name;
    }
}

// What counts is the box around the tiles, not the size of the board. The first case has a board 4
// wide and 6 high, but its tiles fill a box 4 wide and 3 high, and so it is refused. Without tiles
// there is no box to object to.
TEST(LevelValidators, ContentBoxMustBeAtLeastAsTallAsWide) {
    LevelDimensionsValidator validator;
    ExpectCases(validator,
                {
                    {"4 wide, 3 high inside a 4 x 6 board", {"    ", "    ", "....", "....", "....", "    "}, false},
                    {"3 wide, 4 high", {"    ", "... ", "... ", "... ", "... ", "    "}, true},
                    {"square box", {"..", ".."}, true},
                    {"one column taller than wide", {" . ", " . "}, true},
                    {"one row", {"   ", ".. ", "   "}, false},
                    {"no tile at all", {"  ", "  "}, true},
                });
}

// Two crossings sharing a side are refused in either direction, while a shared corner is accepted.
TEST(LevelValidators, CrossingsMayTouchOnlyDiagonally) {
    MultilayerValidator validator;
    ExpectCases(validator, {
                               {"diagonal", {"X.", ".X"}, true},
                               {"side by side in a row", {"XX", ".."}, false},
                               {"one above the other", {"X.", "X."}, false},
                               {"single crossing", {"X.", ".."}, true},
                           });
}

TEST(LevelValidators, EmptyCellsMustBeFewerThanTheLimit) {
    // The first two pictures have six cells, with two and three of them empty.
    const std::vector<std::string> twoEmpty{"..", " .", ". "}, threeEmpty{"..", "  ", ". "}, full{"..", ".."};
    struct Limit {
        std::int32_t maxEmptyTiles;
        std::vector<Case> cases;
    };
    // The limit itself is already too many: with a limit of 3, two empty cells pass and three do
    // not. A limit of 0 refuses even a full board, since 0 is not below 0.
    for (const Limit& limit : std::vector<Limit>{
             {3, {{"two empty", twoEmpty, true}, {"three empty", threeEmpty, false}}},
             {1, {{"full board", full, true}, {"two empty", twoEmpty, false}}},
             {0, {{"full board", full, false}}},
         }) {
        EmptyTilesValidator validator(limit.maxEmptyTiles);
        // Names the limit in a failure message, because pictures with the same name are used under
        // several limits.
        SCOPED_TRACE("maxEmptyTiles " + std::to_string(limit.maxEmptyTiles));
        ExpectCases(validator, limit.cases);
    }
}

TEST(LevelValidators, StarCountMustMatchExactly) {
    // Both one star too few and one too many are refused.
    StarNumberValidator two(2);
    ExpectCases(two,
                {{"two stars", {"*.", ".*"}, true}, {"one star", {"*.", ".."}, false}, {"three", {"**", "*."}, false}});
    StarNumberValidator none(0);
    ExpectCases(none, {{"no star", {"..", ".."}, true}});
}

// A neighbour is a cell sharing a side, and it matters only when the colours match: 'b' next to
// 'C' is accepted, and so is 'B' at a corner of 'b'.
TEST(LevelValidators, NoTipMayStartBesideItsOwnDestination) {
    SourceNearDestinationValidator validator;
    ExpectCases(validator, {
                               {"own destination beside", {"bB.", "..."}, false},
                               {"own destination below", {"b..", "B.."}, false},
                               {"other colour beside", {"bC.", "..."}, true},
                               {"own destination diagonal", {"b..", ".B."}, true},
                           });
}

// S1 . D1 on the south row and S3 . D3 on the north row; colour 2 has no path at all.
std::unique_ptr<LevelModel> TwoPathLevel() {
    // Letters 'a' and 'c' give the tips 0 and 2, so id 1 is left out and code that counts through
    // tip ids would stumble here.
    auto level = Board({"c.C", "...", "a.A"});
    auto hint = [&](std::int32_t tipID, std::int32_t from, std::int32_t to) {
        SerializedGameplayEventData data;
        data.tipID = tipID;
        data.sourceID = from;
        data.destinationID = to;
        // The direction is the step between the two tiles: from (0, 2) to (1, 2) it is (1, 0).
        data.direction = level->GetTile(to)->position - level->GetTile(from)->position;
        level->AddHint(data);
    };
    // Ids depend on the order in which the picture is read, so they are looked up by position.
    const auto idAt = [&](Point2D p) { return level->GetTile(p)->id; };
    // The moves of one tip must be added in the order they are played, from the source to the
    // destination.
    hint(2, idAt({0, 2}), idAt({1, 2}));
    hint(2, idAt({1, 2}), idAt({2, 2}));
    hint(0, idAt({0, 0}), idAt({1, 0}));
    hint(0, idAt({1, 0}), idAt({2, 0}));
    return level;
}

TEST(LevelValidators, ReplayWinsWithASkippedColourAndLeavesTheLevelUntouched) {
    auto level = TwoPathLevel();
    LevelWinnableValidator validator;
    Loom::Log::Capture capture;
    EXPECT_EQ(validator.ValidateBoard(FlatBoard(*level), 0), std::nullopt) << "the replay needs the level model";
    EXPECT_TRUE(validator.Validate(*level, 0));
    // A replay that succeeds logs nothing.
    EXPECT_TRUE(capture.Lines().empty());
    // The replay fills cells as it plays, so a filled tile here would mean that it had worked on
    // the level passed in. The tips below must still stand on their sources for the same reason.
    for (const auto& column : level->tiles)
        for (const auto& tile : column)
            EXPECT_FALSE(tile && tile->IsFilled());
    EXPECT_EQ(level->tips.At(0)->position, (Point2D{0, 0}));
    EXPECT_EQ(level->tips.At(2)->position, (Point2D{0, 2}));
    // The check keeps the model of its last replay, which lets the test look at the outcome after
    // the call.
    ASSERT_NE(validator.gameplayModel, nullptr);
    EXPECT_TRUE(validator.gameplayModel->gameplayWon);
}

TEST(LevelValidators, ReplayThatFallsShortIsRefusedWithItsMessage) {
    auto level = TwoPathLevel();
    // Removes the last move of tip 0, so its path stops at (1, 0), one step short of the
    // destination at (2, 0).
    level->hints.At(0).pop_back();
    LevelWinnableValidator validator;
    Loom::Log::Capture capture;
    EXPECT_FALSE(validator.Validate(*level, 0));
    // The list is compared as a whole, so the message must appear exactly once and be the sole
    // error.
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Error), std::vector<std::string>{"MAP NOT WINNABLE!"});
}

TEST(LevelValidators, NoSeedIsBanned) {
    NotBannedSeedValidator validator;
    auto level = Board({".."});
    // Takes in zero, a negative seed and the largest 32-bit value.
    for (const std::int32_t seed : {0, 1, -4, 2147483647}) {
        EXPECT_TRUE(validator.Validate(*level, seed));
        EXPECT_EQ(validator.ValidateBoard(FlatBoard(*level), seed), std::optional<bool>(true));
    }
}

} // namespace

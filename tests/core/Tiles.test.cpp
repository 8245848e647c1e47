/*
 * Checks which tile the factory makes from a stored kind and two parameters, and how tiles take
 * and release colours. The factory tests run through tables of inputs and expected results. The
 * fill tests drive single tiles without a level or rules and read their fields between the steps.
 * Calls that do not match what a tile holds must be logged and not thrown, which a log capture
 * confirms.
 */
#include "core/ForcedColorTileModel.h"
#include "core/MultilayerTileModel.h"
#include "core/TeleportTileModel.h"
#include "core/TileFactory.h"
#include "core/WarpTileModel.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using Loom::LogLevel;
using Loomkit::Utils::Math::Point2D;

TEST(TileFactory, MakesTheClassOfEachKind) {
    struct Case {
        int kind;
        int parameter1, parameter2;
        bool made;
        int expected1, expected2;
    };
    // Kinds -1, 0 and 9 lie outside 1 to 8 and must give null. A parameter that a kind does not
    // use reads back as 0: the second one, 6 in most rows, is kept by kind 7 alone, and kinds 1, 4
    // and 8 drop both.
    const Case cases[] = {
        {-1, 0, 0, false, 0, 0}, {0, 0, 0, false, 0, 0},  {9, 0, 0, false, 0, 0},  {1, 5, 6, true, 0, 0},
        {8, 5, 6, true, 0, 0},   {2, 3, 6, true, 3, 0},   {3, 4, 6, true, 4, 0},   {5, 2, 6, true, 2, 0},
        {4, 5, 6, true, 0, 0},   {6, 17, 6, true, 17, 0}, {7, 11, 1, true, 11, 1}, {7, 11, 3, true, 11, 3},
    };
    for (const Case& c : cases) {
        auto tile = TileFactory::CreateTileModel(static_cast<TileType>(c.kind), 42, {2, 3}, c.parameter1, c.parameter2);
        ASSERT_EQ(tile != nullptr, c.made) << c.kind;
        if (!tile)
            continue;
        EXPECT_EQ(static_cast<int>(tile->tileType), c.kind);
        EXPECT_EQ(tile->id, 42);
        EXPECT_EQ(tile->position, (Point2D{2, 3}));
        EXPECT_EQ(tile->parameter1(), c.expected1) << c.kind;
        EXPECT_EQ(tile->parameter2(), c.expected2) << c.kind;
        EXPECT_EQ(tile->value, 0);
        EXPECT_EQ(tile->LastTipID(), -1);
        // Serializing and making again gives the same record.
        const SerializedTileModel record = TileFactory::SerializeTileModel(*tile);
        EXPECT_EQ(TileFactory::SerializeTileModel(*tile->DeepClone()), record);
    }
    // Indexed by kind, so entry 0 is a filler. The cast also accepts derived classes: kinds 2, 3
    // and 5 must all be forced-colour tiles.
    const bool forced[] = {false, false, true, true, false, true, false, false, false};
    for (int kind = 1; kind <= 8; ++kind) {
        auto tile = TileFactory::CreateTileModel(static_cast<TileType>(kind), 0, {}, 1, 0);
        EXPECT_EQ(dynamic_cast<ForcedColorTileModel*>(tile.get()) != nullptr, forced[kind]) << kind;
    }
    // The temporary tile lives until the comparison is done, so the raw pointer is still valid
    // when it is compared.
    EXPECT_NE(dynamic_cast<MultilayerTileModel*>(TileFactory::CreateTileModel(TileType::Multilayer, 0, {}, 0, 0).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<TeleportTileModel*>(TileFactory::CreateTileModel(TileType::Teleport, 0, {}, 0, 0).get()),
              nullptr);
}

TEST(TileFactory, WarpDirectionFromItsStoredValue) {
    // Stored values 0 to 3 run clockwise from north. Values outside that range, here 4 and -1,
    // give the zero direction and no error.
    const std::pair<int, Point2D> cases[] = {{0, Point2D::N}, {1, Point2D::E},    {2, Point2D::S},
                                             {3, Point2D::W}, {4, Point2D::zero}, {-1, Point2D::zero}};
    for (auto [stored, direction] : cases) {
        auto tile = TileFactory::CreateTileModel(TileType::Warp, 1, {}, 2, stored);
        EXPECT_EQ(static_cast<WarpTileModel&>(*tile).warpDirection, direction) << stored;
    }
}

TEST(TileModel, PlainFillAndUnfill) {
    TileModel tile(1, {0, 0}, TileType::Standard);
    EXPECT_TRUE(tile.CanFill(7));
    tile.Fill(7, 3);
    EXPECT_TRUE(tile.IsFilled());
    EXPECT_FALSE(tile.CanFill(7));
    EXPECT_EQ(tile.LastTipID(), 3);

    Loom::Log::Capture capture;
    tile.UnFill(7, 4, false); // another tip: the colour goes, the id stays, the mismatch is logged
    EXPECT_EQ(tile.value, 0);
    EXPECT_EQ(tile.lastTipID, 3);
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>{"Wrong tip id!"});
    tile.Fill(7, 3);
    // With force the tile is emptied whatever tip is named: tip 9 was not here, yet the id goes
    // back to -1.
    tile.UnFill(0, 9, true);
    EXPECT_EQ(tile.lastTipID, -1);
    tile.Fill(7, 3);
    // Without force the matching tip id is enough, even though the colour passed is 0.
    tile.UnFill(0, 3, false);
    EXPECT_EQ(tile.lastTipID, -1);
    // Still just the one line from the mismatch, so neither the forced nor the matching unfill
    // logged anything.
    EXPECT_EQ(capture.Lines().size(), 1u);
}

TEST(TileModel, ForcedColourTakesOnlyItsTargetWhileEmpty) {
    ForcedColorTileModel tile(1, {0, 0}, TileType::ForcedColor, 3);
    EXPECT_FALSE(tile.CanFill(2));
    EXPECT_TRUE(tile.CanFill(3));
    tile.Fill(3, 0);
    // The right colour alone is not enough; once filled, the tile refuses even its target.
    EXPECT_FALSE(tile.CanFill(3));
}

TEST(TileModel, DeepCloneIsUnfilled) {
    auto multilayer = TileFactory::CreateTileModel(TileType::Multilayer, 5, {1, 2}, 0, 0);
    // Both layers are filled first, so a clone that copied either of them would be caught. Id and
    // position are kept, the play state is not.
    multilayer->Fill(1, 0);
    multilayer->Fill(2, 1);
    auto copy = multilayer->DeepClone();
    auto& clone = static_cast<MultilayerTileModel&>(*copy);
    EXPECT_EQ(clone.id, 5);
    EXPECT_EQ(clone.position, (Point2D{1, 2}));
    EXPECT_EQ(clone.value, 0);
    EXPECT_EQ(clone.value2, 0);
    EXPECT_EQ(clone.LastTipID(), -1);
}

TEST(MultilayerTileModel, TwoColoursCrossAndLeave) {
    MultilayerTileModel tile(1, {0, 0});
    tile.Fill(5, 1);
    // The first fill goes into layer one, and the tile counts as filled only when both layers are
    // taken.
    EXPECT_FALSE(tile.lastChangedLayer2);
    EXPECT_FALSE(tile.IsFilled());
    tile.Fill(7, 2);
    EXPECT_EQ(tile.value, 5);
    EXPECT_EQ(tile.value2, 7);
    EXPECT_EQ(tile.LastTipID(), 2);
    EXPECT_TRUE(tile.lastChangedLayer2);
    EXPECT_TRUE(tile.IsFilled());
    EXPECT_FALSE(tile.CanFill(9));

    // The first tip leaves: colours stay where they are, the remaining tip moves into slot one.
    tile.UnFill(5, 1, false);
    // Colours and tip ids are stored separately. Colour 7 stays in value2 while its tip 2 moves to
    // lastTipID, so value and lastTipID need not belong to the same tip. Code that pairs them by
    // layer would go wrong here.
    EXPECT_EQ(tile.value, 0);
    EXPECT_EQ(tile.value2, 7);
    EXPECT_EQ(tile.lastTipID, 2);
    EXPECT_EQ(tile.lastTipID2, -1);
    EXPECT_FALSE(tile.lastChangedLayer2);
    EXPECT_TRUE(tile.CanFill(5));
}

TEST(MultilayerTileModel, SameColourTwiceClearsTheSecondLayerFirst) {
    MultilayerTileModel tile(1, {0, 0});
    tile.Fill(4, 0);
    // A tip that crosses its own path fills both layers with the same colour and id, so the colour
    // alone cannot tell which layer to clear. The later fill must go first, as undo runs
    // backwards.
    tile.Fill(4, 0);
    EXPECT_TRUE(tile.IsFilled());
    tile.UnFill(4, 0, false);
    EXPECT_EQ(tile.value, 4);
    EXPECT_EQ(tile.value2, 0);
    EXPECT_TRUE(tile.lastChangedLayer2);
    EXPECT_EQ(tile.LastTipID(), 0);
}

TEST(MultilayerTileModel, MismatchesAreLoggedAndForceClearsAll) {
    MultilayerTileModel tile(1, {0, 0});
    Loom::Log::Capture capture;
    tile.Fill(1, 0);
    tile.Fill(2, 1);
    tile.Fill(3, 2); // no room: colours unchanged, the third id is refused
    EXPECT_EQ(tile.value, 1);
    EXPECT_EQ(tile.value2, 2);
    EXPECT_EQ(tile.LastTipID(), 1);
    tile.UnFill(9, 8, false); // neither colour nor tip is here
    // The refused fill logs one line and the bad unfill two, because colour and tip id are looked
    // up separately.
    EXPECT_EQ(capture.Texts(LogLevel::Error),
              (std::vector<std::string>{"Already filled!", "Cant unfill not filled value!",
                                        "Cannot unfill not filled tipID!"}));
    // Force ignores the arguments: 0 matches neither colour, yet both layers and both ids are
    // cleared.
    tile.UnFill(0, 0, true);
    EXPECT_EQ(tile.value, 0);
    EXPECT_EQ(tile.value2, 0);
    EXPECT_EQ(tile.lastTipID, -1);
    EXPECT_EQ(tile.lastTipID2, -1);
}

/*
 * Feeds results into the two progress models and checks what follows from them: the current and
 * next level, unlocks, counts, refusals, announcements, the stored text and merging. Both models
 * read one config and point at each other, because stars collected in the ordinary packs open the
 * star levels, while results for either kind go in through SetLevelCompleted on the pack model.
 * Several tests play tables whose rows build on the rows before, so a row can't be moved or
 * dropped alone. Results are stored with a delay, which the restart test has to let pass. The
 * level names at the end are checked without any model.
 */
#include "engine/base/Log.h"
#include "framework/api/LoomApi.h"
#include "progression/levelpacks/LevelUtils.h"
#include "tests/progression/levelpacks/LevelPacksFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::LevelPacks;
using Loomkit::LevelPacks::Testing::LevelPacksFixture;
using Level = LevelPacksModel::Level;

namespace {

// Packs of 3, 0 and 2 levels (3 stars each); star levels need 4 and 7 stars, the third has no threshold.
class LevelPacksModelTest : public LevelPacksFixture {
protected:
    // The facade's current level is static and one test sets it; without the reset the next test
    // would start with that level in play.
    void TearDown() override {
        Loomkit::Api::LoomApi::Reset();
        LevelPacksFixture::TearDown();
    }
};

TEST_F(LevelPacksModelTest, AFreshPlayerIsAtTheFirstLevelWithOnlyItUnlocked) {
    EXPECT_EQ(packs->CurrentPack(), 0);
    EXPECT_EQ(packs->CurrentLevel(), (Level{0, 0}));
    EXPECT_EQ(packs->NumCompletedLevels(), 0);
    EXPECT_EQ(packs->NumCollectedStars(), 0);
    // -1 means that no star level is open to play.
    EXPECT_EQ(star->CurrentLevel(), -1);
    // Besides locked levels, the rows ask for places that don't exist, such as pack -1, level -1
    // and pack 3. The answer there is a plain false, not an exception.
    for (auto [p, l, unlocked] : std::vector<std::tuple<int, int, bool>>{{0, 0, true},
                                                                         {0, 1, false},
                                                                         {0, 2, false},
                                                                         {2, 0, false},
                                                                         {StarPack::ID, 0, false},
                                                                         {-1, 0, false},
                                                                         {0, -1, false},
                                                                         {3, 0, false}})
        EXPECT_EQ(packs->IsLevelUnlocked(p, l), unlocked) << p << "," << l;
    EXPECT_TRUE(packs->IsPackUnlocked(0));
    EXPECT_FALSE(packs->IsPackUnlocked(2));
}

// Each row lists only what is worth checking after its result. In the last row nothing is left to
// open, so the current level stays at the level just completed.
TEST_F(LevelPacksModelTest, LevelsOpenOneAfterTheOtherAndTheLastOfAPackOpensTheNextPackWithLevels) {
    struct Step {
        Level completed;
        Level current;
        std::vector<Level> unlocked, locked;
    };
    // The third row expects {1, 0} to be unlocked although pack 1 has no levels. Being unlocked
    // follows from progress alone and does not prove that a level exists; IsLevelConfigured
    // answers that.
    const std::vector<Step> steps = {
        {{0, 0}, {0, 1}, {{0, 1}}, {{0, 2}, {2, 0}}},
        {{0, 1}, {0, 2}, {{0, 2}}, {{2, 0}}},
        // The empty pack 1 is passed over: pack 2 opens with the last level of pack 0.
        {{0, 2}, {2, 0}, {{2, 0}, {1, 0}}, {{2, 1}}},
        {{2, 0}, {2, 1}, {{2, 1}}, {}},
        {{2, 1}, {2, 1}, {}, {}},
    };
    for (const Step& step : steps) {
        // One star is enough: ordinary levels open by completion, not by the number of stars.
        packs->SetLevelCompleted(step.completed.first, step.completed.second, 1);
        EXPECT_EQ(packs->CurrentLevel(), step.current) << step.completed.ToString();
        for (const Level& level : step.unlocked)
            EXPECT_TRUE(packs->IsLevelUnlocked(level.first, level.second)) << level.ToString();
        for (const Level& level : step.locked)
            EXPECT_FALSE(packs->IsLevelUnlocked(level.first, level.second)) << level.ToString();
    }
}

// The return value is the gain over the stored best, and a level without a result counts as -1. So
// the results 0, 2, 1, 3, 3 return 1, 2, 0, 1, 0, and the weaker result of 1 leaves the stored 2
// alone.
TEST_F(LevelPacksModelTest, TheBestResultIsKeptAndTheIncreaseReturned) {
    struct Case {
        int stars, returned, stored;
    };
    // First completion with 0 stars counts as completed, from -1.
    for (Case c : {Case{0, 1, 0}, Case{2, 2, 2}, Case{1, 0, 2}, Case{3, 1, 3}, Case{3, 0, 3}}) {
        EXPECT_EQ(packs->SetLevelCompleted(0, 1, c.stars), c.returned) << c.stars;
        EXPECT_EQ(packs->NumCollectedStars(0, 1), c.stored);
        EXPECT_TRUE(packs->IsLevelCompleted(0, 1));
    }
    // A result for level 1 does not fill in level 0 before it.
    EXPECT_FALSE(packs->IsLevelCompleted(0, 0));
}

TEST_F(LevelPacksModelTest, CompletedCountsUseTheLeadingRunWhileStarsAddUpOverThePack) {
    // Leaves a gap at level 1: the leading run is 1 level long, while the stars of both results
    // add up to 2 + 2 = 4.
    Complete({{0, 0}, {0, 2}}, 2);
    EXPECT_EQ(packs->NumCompletedLevels(0), 1);
    EXPECT_EQ(packs->NumCollectedStars(0), 4);
    // Pack 2 has results, but pack 1 (no levels completed) ends the count over all packs.
    Complete({{2, 0}}, 3);
    EXPECT_EQ(packs->NumCompletedLevels(2), 1);
    EXPECT_EQ(packs->NumCompletedLevels(), 1);
    // 4 + 3 = 7: the star sum has no such stop at an empty pack.
    EXPECT_EQ(packs->NumCollectedStars(), 7);
    // Closing the gap with 0 stars joins all three levels into one run, as completion counts and
    // not stars. The total is then 3, still without the level done in pack 2.
    Complete({{0, 1}}, 0);
    EXPECT_EQ(packs->NumCompletedLevels(0), 3);
    EXPECT_EQ(packs->NumCompletedLevels(), 3);
}

TEST_F(LevelPacksModelTest, NextLevelSkipsEmptyPacksEndsAfterTheLastLevelAndLeavesAnUnknownLevelForTheCurrentOne) {
    struct Case {
        Level from;
        std::optional<Level> next;
    };
    // Makes {0, 2} the current level, which is the fallback in the rows below.
    Complete({{0, 0}, {0, 1}});
    const Level current{0, 2};
    // Two outcomes must stay apart: no value after the very last level and for {-1, -1}, but the
    // current level for a place without an entry. The starting level need not be completed: {0, 2}
    // leads on to {2, 0} while still open.
    for (Case c : std::vector<Case>{{{0, 0}, Level{0, 1}},
                                    {{0, 2}, Level{2, 0}},
                                    {{2, 0}, Level{2, 1}},
                                    {{2, 1}, std::nullopt},
                                    {{-1, -1}, std::nullopt},
                                    // Levels without an entry: past a pack's last level, in the
                                    // empty pack, past the last pack, past the star pack's last.
                                    {{0, 3}, current},
                                    {{2, 2}, current},
                                    {{1, 0}, current},
                                    {{3, 0}, current},
                                    {{StarPack::ID, 3}, current}})
        EXPECT_EQ(packs->NextLevel(c.from), c.next) << c.from.ToString();
    // Asks the config and not the progress, so {2, 1} counts although it is still locked, and star
    // level 2 counts although it has no threshold.
    for (auto [level, configured] : std::vector<std::pair<Level, bool>>{{{0, 2}, true},
                                                                        {{0, 3}, false},
                                                                        {{0, -1}, false},
                                                                        {{1, 0}, false},
                                                                        {{2, 1}, true},
                                                                        {{3, 0}, false},
                                                                        {{-1, 0}, false},
                                                                        {{StarPack::ID, 2}, true},
                                                                        {{StarPack::ID, 3}, false}})
        EXPECT_EQ(packs->IsLevelConfigured(level.first, level.second), configured) << level.ToString();
}

TEST_F(LevelPacksModelTest, TheStarPackOpensByCollectedStarsAndItsCurrentLevelEndsWhenTheLastOpenOneIsDone) {
    struct Step {
        Level completed;
        int stars;
        std::vector<bool> unlocked; // star levels 0 .. 2
        // The first is the star level to play, or -1. The other two measure progress from the last
        // threshold reached to the next one.
        int current, towards, total;
    };
    // The collected stars run 3, 4, 6, 7. At 6 the last threshold reached is 4 and the next is 7,
    // hence 6 - 4 = 2 of 7 - 4 = 3. At 7 no threshold is left, and both numbers are 0.
    const std::vector<Step> steps = {
        {{0, 0}, 3, {false, false, false}, -1, 3, 4},
        // Exactly the threshold of 4 opens star level 0.
        {{0, 1}, 1, {true, false, false}, 0, 0, 3},
        {{0, 2}, 2, {true, false, false}, 0, 2, 3},
        // 7: both thresholds reached; the third level has none and never opens.
        {{2, 0}, 1, {true, true, false}, 1, 0, 0},
    };
    for (const Step& step : steps) {
        packs->SetLevelCompleted(step.completed.first, step.completed.second, step.stars);
        for (int l = 0; l < 3; ++l)
            EXPECT_EQ(star->IsLevelUnlocked(l), step.unlocked[l]) << step.completed.ToString() << " star " << l;
        EXPECT_EQ(star->CurrentLevel(), step.current) << step.completed.ToString();
        EXPECT_EQ(star->CurrentStarsToNextLevel(), step.towards) << step.completed.ToString();
        EXPECT_EQ(star->TotalStarsToNextLevel(), step.total) << step.completed.ToString();
    }
    // A star level without a threshold reports the largest 32-bit int, a sum that no player
    // collects.
    EXPECT_EQ(config->starPack.GetNumStarsToUnlock(2), 2147483647);

    // Star results count completion only, not towards the ordinary counts.
    EXPECT_EQ(packs->SetLevelCompleted(StarPack::ID, 1, 3), 0);
    EXPECT_TRUE(packs->IsLevelCompleted(StarPack::ID, 1));
    EXPECT_EQ(star->save.levels[1].stars, 0);
    // Star level 0 is open and not done, yet the answer is -1: completing the highest open star
    // level is what ends the current one.
    EXPECT_EQ(star->CurrentLevel(), -1) << "the last unlocked star level is done";
    // Counts the completed level 1 although level 0 before it is not done, unlike the leading run
    // used for ordinary packs.
    EXPECT_EQ(packs->NumCompletedLevels(StarPack::ID), 1);
    EXPECT_EQ(packs->NumCollectedStars(StarPack::ID), 0);
    EXPECT_EQ(packs->NumCollectedStars(), 7);
    EXPECT_EQ(packs->CurrentLevel(StarPack::ID), -1);
}

TEST_F(LevelPacksModelTest, NextStarLevelIsTheNextUnlockedOneElseTheMainProgressionsCurrentLevel) {
    Complete({{0, 0}, {0, 1}}, 2); // 4 stars: star level 0 only
    // Star level 1 needs 7 stars and there are 4, so play goes back to the first ordinary level
    // not done.
    EXPECT_EQ(packs->NextLevel(StarPack::ID, 0), (Level{0, 2}));
    Complete({{0, 2}}, 3); // 7 stars
    EXPECT_EQ(packs->NextLevel(StarPack::ID, 0), (Level{StarPack::ID, 1}));
    // Star level 2 has no threshold and stays locked. Pack 0 is complete by now, so the fallback
    // has moved on to {2, 0}.
    EXPECT_EQ(packs->NextLevel(StarPack::ID, 1), (Level{2, 0}));
}

// The rows cover a level past the end or negative, an unknown pack, the empty pack 1 and a
// negative star count, for ordinary and star levels.
TEST_F(LevelPacksModelTest, ResultsOutsideTheLevelPacksAreRefused) {
    for (auto [p, l, stars] : std::vector<std::tuple<int, int, int>>{{0, 3, 1},
                                                                     {0, -1, 1},
                                                                     {-1, 0, 1},
                                                                     {1, 0, 1},
                                                                     {3, 0, 1},
                                                                     {0, 0, -1},
                                                                     {StarPack::ID, 3, 0},
                                                                     {StarPack::ID, -1, 0}})
        EXPECT_THROW(packs->SetLevelCompleted(p, l, stars), std::invalid_argument) << p << "," << l << "," << stars;
    // The check has to come before the save is touched, since a save can grow when an entry is
    // asked for.
    EXPECT_EQ(packs->save.NumPacks(), 0) << "a refused result stores nothing";
    // The last level of each pack and 0 stars are the edges still accepted. Both levels are locked
    // here, so a result is not refused for that.
    EXPECT_NO_THROW(packs->SetLevelCompleted(0, 2, 0));
    EXPECT_NO_THROW(packs->SetLevelCompleted(StarPack::ID, 2, 0));
}

TEST_F(LevelPacksModelTest, EveryResultIsAnnouncedAndSurvivesARestartOfTheProgram) {
    std::vector<Level> refreshed;
    // Ordinary results are announced with pack and level, star results by the other model with the
    // level alone; neither list may contain the other's.
    const auto connection1 = packs->OnRefresh.Add([&](int p, int l) { refreshed.push_back({p, l}); });
    std::vector<int> starRefreshed;
    const auto connection2 = star->OnRefresh.Add([&](int l) { starRefreshed.push_back(l); });
    Complete({{0, 0}, {0, 1}, {0, 2}}, 2);
    packs->SetLevelCompleted(StarPack::ID, 0, 0);
    EXPECT_EQ(refreshed, (std::vector<Level>{{0, 0}, {0, 1}, {0, 2}}));
    EXPECT_EQ(starRefreshed, std::vector<int>{0});

    // Written about a second later, as one record per model.
    Run(59);
    // Still empty after 59 frames and written by the 61st, so the delay is bracketed without
    // relying on the exact frame.
    EXPECT_EQ(store.GetString(LevelPacksModel::SAVE_KEY, ""), "");
    Run(2);
    // Fixes the exact stored text: three results end up in one record, which holds pack 0 alone
    // because no later pack has a result.
    EXPECT_EQ(store.GetString(LevelPacksModel::SAVE_KEY, ""),
              R"({"packs":[{"levels":[{"stars":2},{"stars":2},{"stars":2}]}]})");
    EXPECT_EQ(store.GetString(StarPackModel::SAVE_KEY, ""), R"({"levels":[{"stars":0}]})");

    // Drops the old models and builds new ones on the same store, so what follows can only come
    // from the stored records: 3 levels of 2 stars make 6.
    MakeModels();
    EXPECT_EQ(packs->CurrentLevel(), (Level{2, 0}));
    EXPECT_EQ(packs->NumCollectedStars(), 6);
    EXPECT_TRUE(star->IsLevelCompleted(0));
}

TEST_F(LevelPacksModelTest, CloudProgressIsMergedLevelByLevelKeepingTheBetterValue) {
    Complete({{0, 0}}, 3);
    LevelPacksSave cloud;
    // GetPack and GetLevel create the entries asked for, which lets an empty save be filled this
    // way.
    cloud.GetPack(0)->GetLevel(0)->stars = 1;
    cloud.GetPack(0)->GetLevel(1)->stars = 2;
    cloud.GetPack(2)->GetLevel(0)->stars = 0;
    Loom::Log::Capture log;
    packs->Merge(cloud);
    EXPECT_EQ(log.Texts(Loom::LogLevel::Info), std::vector<std::string>{"[LevelPacksModel]: Cloud data merged!"});
    // Three cases follow: the local 3 beats the cloud's 1, a level without a local result takes
    // the cloud's 2, and 0 stars from the cloud still count as completed.
    EXPECT_EQ(packs->NumCollectedStars(0, 0), 3);
    EXPECT_EQ(packs->NumCollectedStars(0, 1), 2);
    EXPECT_TRUE(packs->IsLevelCompleted(2, 0));
    EXPECT_FALSE(packs->IsLevelCompleted(0, 2));
}

TEST_F(LevelPacksModelTest, TheLastSavedLevelIsLoadedOnlyWhenItIsNotInPlay) {
    Loomkit::Gameplay::LoadGameplaySignal load;
    // The fixture builds the models without a context, so this signal has to be connected by hand.
    packs->loadGameplay = &load;
    std::vector<Level> loaded;
    const auto connection3 =
        load.AddListener([&](const Level& level, Loomkit::Analytics::GameStartSource) { loaded.push_back(level); });
    Complete({{0, 0}}, 1);
    // The result above made {0, 1} the current level, and here it is already in play, so nothing
    // may be loaded.
    Loomkit::Api::LoomApi::currentLevel = {0, 1};
    packs->LoadLastSavedLevel();
    EXPECT_TRUE(loaded.empty());
    Loomkit::Api::LoomApi::currentLevel = {0, 0};
    // Starts after the first call, so the one message expected below belongs to the call that
    // loads.
    Loom::Log::Capture log;
    packs->LoadLastSavedLevel();
    EXPECT_EQ(loaded, std::vector<Level>{Level(0, 1)});
    EXPECT_EQ(log.Texts(Loom::LogLevel::Info), std::vector<std::string>{"Load last saved Level"});
}

// Both numbers are the index plus one, so pack 2, level 11 reads 3-12. The name is worked out from
// the indexes without a config, which is why pack 9 and level 149 are fine here.
TEST(LevelUtilsTest, LevelNamesCountFromOneAndTheStarPackIsAStar) {
    struct Case {
        int pack, level;
        const char* name;
    };
    for (Case c : {Case{0, 0, "1-1"}, Case{2, 11, "3-12"}, Case{StarPack::ID, 4, "\u2605-5"},
                   Case{StarPack::ID, 0, "\u2605-1"}, Case{9, 149, "10-150"}})
        EXPECT_EQ(LevelUtils::GetLevelName(c.pack, c.level), c.name);
    // The overload that takes a level as one value must give the same kind of name.
    EXPECT_EQ(LevelUtils::GetLevelName({1, 0}), "2-1");
}

} // namespace

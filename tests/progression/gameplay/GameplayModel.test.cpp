#include "progression/gameplay/GameplayModel.h"

#include "engine/app/FrameLoop.h"
#include "engine/scene/SceneManager.h"
#include "framework/api/LoomApi.h"
#include "framework/context/CommandBinder.h"
#include "framework/context/InjectionBinder.h"
#include "framework/startup/AsyncLoader.h"
#include "progression/gameplay/GameplayCommands.h"
#include "tests/progression/levelpacks/LevelPacksFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::Gameplay;
using Loomkit::LevelPacks::StarPack;
using Source = Loomkit::Analytics::GameStartSource;

namespace {

// A change that replays the level in play without saying where from (as a change of skin does).
class ReplaySignal : public Loomkit::Context::LoomSignal<std::string> {};

// The flow over packs of 3, 0 and 2 levels, with a "Gameplay" scene that notes each build.
class GameplayFlowTest : public Loomkit::LevelPacks::Testing::LevelPacksFixture {
protected:
    Loomkit::Context::InjectionBinder injection;
    Loomkit::Context::CommandBinder commands{injection};
    std::vector<std::string> events;
    std::vector<Loom::Connection> connections;
    int builds = 0;

    void SetUp() override {
        LevelPacksFixture::SetUp();
        Loomkit::Api::LoomApi::Reset();
        Loom::SceneManager::RegisterScene("Gameplay", [this](Loom::Scene&) {
            ++builds;
            events.push_back("built");
        });
        injection.BindValue(*packs);
        injection.BindValue(*star);
        injection.BindSingleton<LoadingGameplaySignal>();
        injection.BindSingleton<GameplayLoadedSignal>();
        injection.BindSingleton<ContinueGameplaySignal>();
        injection.BindSingleton<RestartGameplaySignal>();
        injection.BindSingleton<GameplayModel>();
        injection.BindSingleton<StarsChangedSignal>();
        injection.BindSingleton<GameplayWonSignal>();
        injection.BindSingleton<Loomkit::Startup::ShowAsyncLoaderSignal>();
        injection.BindSingleton<Loomkit::Startup::HideAsyncLoaderSignal>();
        injection.BindSingleton<Loomkit::Tabs::ShowTabSignal>();
        injection.BindSingleton<ReplaySignal>();
        injection.BindSingleton<LoadGameplaySignal>();
        commands.Bind<ContinueGameplaySignal>().To<ContinueGameplayCommand>();
        commands.Bind<RestartGameplaySignal>().To<RestartGameplayCommand>();
        commands.Bind<GameplayWonSignal>().To<SaveLevelCompletedCommand>();
        commands.Bind<LoadGameplaySignal>().To<LoadGameplayCommand>();
        commands.Bind<ReplaySignal>().To<RestartGameplayCommand>();
        connections.push_back(injection.GetInstance<LoadingGameplaySignal>().AddListener(
            [this](const LevelID& level) { events.push_back("loading " + level.ToString()); }));
        connections.push_back(injection.GetInstance<GameplayLoadedSignal>().AddListener(
            [this](const LevelID& level) { events.push_back("loaded " + level.ToString()); }));
        connections.push_back(injection.GetInstance<Loomkit::Startup::ShowAsyncLoaderSignal>().AddListener(
            [this] { events.push_back("overlay"); }));
        connections.push_back(injection.GetInstance<Loomkit::Startup::HideAsyncLoaderSignal>().AddListener(
            [this] { events.push_back("no overlay"); }));
        connections.push_back(injection.GetInstance<Loomkit::Tabs::ShowTabSignal>().AddListener(
            [this](Loomkit::Tabs::TabType tab) { events.push_back("tab " + std::to_string(static_cast<int>(tab))); }));
    }
    void TearDown() override {
        Loomkit::Api::LoomApi::Reset();
        LevelPacksFixture::TearDown();
    }
    GameplayModel& Model() { return injection.GetInstance<GameplayModel>(); }
    // Plays out a whole load.
    void Settle() { Run(40); }
};

TEST_F(GameplayFlowTest, ALoadWaitsThenReplacesTheSceneAndAnnouncesItAfterItsFrame) {
    EXPECT_TRUE(Model().LoadLevel({0, 1}, false, Source::LevelButton));
    EXPECT_EQ(Loomkit::Api::LoomApi::currentLevel, (LevelID{0, 1}));
    EXPECT_EQ(events, (std::vector<std::string>{"loading (0, 1)"}));
    // 0.3 s: 17 frames of 1/60 s fall short of it, the 18th reaches it and the load starts.
    Run(17);
    EXPECT_EQ(builds, 0);
    Run(1);
    Run(3);
    EXPECT_EQ(builds, 1);
    ASSERT_NE(Loom::SceneManager::GetSceneByName("Gameplay"), nullptr);
    // No loading indicator comes up over the window leaving or the new board.
    EXPECT_EQ(events, (std::vector<std::string>{"loading (0, 1)", "built", "loaded (0, 1)"}));
}

TEST_F(GameplayFlowTest, TheLevelInPlayIsRefusedWithoutForceAndBadLevelsAlways) {
    struct Case {
        LevelID level;
        bool force, accepted;
    };
    ASSERT_TRUE(Model().LoadLevel({2, 1}, false, Source::LevelButton));
    Settle();
    for (Case c : {Case{{2, 1}, false, false}, Case{{-1, 0}, true, false}, Case{{0, -1}, false, false},
                   Case{{2, 1}, true, true}, Case{{0, 0}, false, true}}) {
        events.clear();
        EXPECT_EQ(Model().LoadLevel(c.level, c.force, Source::LevelButton), c.accepted)
            << c.level.ToString() << c.force;
        Settle();
        EXPECT_EQ(events.size(), c.accepted ? 3u : 0u) << c.level.ToString() << c.force;
    }
}

TEST_F(GameplayFlowTest, RestartReloadsTheLevelInPlayAndDoesNothingBeforeTheFirst) {
    injection.GetInstance<RestartGameplaySignal>().Dispatch(Source::GameplayRestart);
    Settle();
    EXPECT_TRUE(events.empty());
    Model().LoadLevel({0, 2}, false, Source::LevelButton);
    Settle();
    events.clear();
    injection.GetInstance<RestartGameplaySignal>().Dispatch(Source::GameplayRestart);
    Settle();
    EXPECT_EQ(events, (std::vector<std::string>{"loading (0, 2)", "built", "loaded (0, 2)"}));
}

TEST_F(GameplayFlowTest, ContinueLoadsTheNextLevelAndAfterTheLastShowsTheLevelPacks) {
    struct Case {
        LevelID from;
        std::string then;
    };
    for (Case c : {Case{{0, 2}, "loading (2, 0)"}, Case{{2, 1}, "tab 0"}}) {
        Model().LoadLevel(c.from, false, Source::LevelButton);
        Settle();
        events.clear();
        injection.GetInstance<ContinueGameplaySignal>().Dispatch(Source::ResultContinue);
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events[0], c.then) << c.from.ToString();
        Settle();
    }
    // From a star level whose successor is locked, the main progression's current level follows.
    Complete({{0, 0}, {0, 1}}, 2);
    Model().LoadLevel({StarPack::ID, 0}, false, Source::LevelButton);
    Settle();
    events.clear();
    injection.GetInstance<ContinueGameplaySignal>().Dispatch(Source::ResultContinue);
    EXPECT_EQ(events.at(0), "loading (0, 2)");
}

// Where a level was started from comes with each request that starts it; a replay that does not
// say keeps the source of the level in play, and a request the flow refuses changes nothing.
TEST_F(GameplayFlowTest, EveryStartCarriesItsSourceToTheFlow) {
    EXPECT_EQ(Model().gameStartSource(), Source::AppStart);
    // Each request, then the source it leaves (asked for at once, before the load plays out).
    const auto expect = [&](Source source) {
        EXPECT_EQ(Model().gameStartSource(), source);
        Settle();
    };
    Model().LoadLevel({0, 1}, false, Source::LevelButton);
    expect(Source::LevelButton);
    injection.GetInstance<RestartGameplaySignal>().Dispatch(Source::GameplayRestart);
    expect(Source::GameplayRestart);
    injection.GetInstance<ReplaySignal>().Dispatch("ember");
    expect(Source::GameplayRestart);
    injection.GetInstance<RestartGameplaySignal>().Dispatch(Source::ResultRestart);
    expect(Source::ResultRestart);
    injection.GetInstance<ContinueGameplaySignal>().Dispatch(Source::ResultContinue);
    expect(Source::ResultContinue);
    injection.GetInstance<LoadGameplaySignal>().Dispatch({StarPack::ID, 0}, Source::ResultPlayStar);
    expect(Source::ResultPlayStar);
    EXPECT_FALSE(Model().LoadLevel({StarPack::ID, 0}, false, Source::LevelButton)); // in play already
    expect(Source::ResultPlayStar);
    injection.GetInstance<LoadGameplaySignal>().Dispatch({0, 0}, Source::AppStart);
    expect(Source::AppStart);
}

TEST_F(GameplayFlowTest, AWinIsRecordedKeptAsTheBestAndFillsTheStarPackBar) {
    // Star levels need 4, 7 and 20 stars.
    config->starPack.starsToUnlock = {4, 7, 20};
    struct Case {
        LevelID level;
        int stars, total;
        int stored, start, end, barTotal, starLevel;
    };
    const std::vector<Case> cases = {
        {{0, 0}, 2, 3, 2, 0, 2, 4, -1},
        // 2 + 2 = 4: star level 0 opens, the bar fills.
        {{0, 1}, 2, 3, 2, 2, 4, 4, 0},
        // A replay with fewer stars keeps the best; nothing changes on the bar (0 of 3 towards 7).
        {{0, 1}, 1, 3, 2, 0, 0, 3, -1},
        {{0, 2}, 3, 3, 3, 0, 3, 3, 1},
    };
    for (const Case& c : cases) {
        Loomkit::Api::LoomApi::currentLevel = c.level;
        Model().GameplayWon(c.stars, c.total);
        GameplayWinData* win = Model().winData();
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(win->packID, c.level.first);
        EXPECT_EQ(win->levelID, c.level.second);
        EXPECT_EQ(win->stars, c.stars);
        EXPECT_EQ(win->totalStars, c.total);
        EXPECT_EQ(packs->NumCollectedStars(c.level.first, c.level.second), c.stored) << c.level.ToString();
        ASSERT_NE(win->starLevelWinData, nullptr);
        const StarLevelWinData& bar = *win->starLevelWinData;
        EXPECT_EQ(bar.startValue, c.start) << c.level.ToString() << " " << c.stars;
        EXPECT_EQ(bar.endValue, c.end) << c.level.ToString() << " " << c.stars;
        EXPECT_EQ(bar.totalValue, c.barTotal) << c.level.ToString() << " " << c.stars;
        EXPECT_EQ(bar.starLevelID, c.starLevel) << c.level.ToString() << " " << c.stars;
    }
    // Winning the star level in play leaves the star pack with none in play: no star level opened,
    // so the bar keeps its value (0 of 13 towards 20) and offers none.
    Loomkit::Api::LoomApi::currentLevel = {StarPack::ID, 1};
    Model().GameplayWon(0, 0);
    ASSERT_NE(Model().winData()->starLevelWinData, nullptr);
    const StarLevelWinData& starWin = *Model().winData()->starLevelWinData;
    EXPECT_TRUE(star->IsLevelCompleted(1));
    EXPECT_EQ(std::tuple(starWin.startValue, starWin.endValue, starWin.totalValue, starWin.starLevelID),
              std::tuple(0, 0, 13, -1));
    // A generated board outside the packs is announced but stores nothing: without a number, and
    // asked for by a number the packs (or the star pack) have no entry for.
    Run(120); // the wins above are written
    const std::string before = store.GetString(Loomkit::LevelPacks::LevelPacksModel::SAVE_KEY, "");
    ASSERT_NE(before, "");
    for (LevelID outside : {LevelID{-1, -1}, LevelID{0, 3}, LevelID{1, 0}, LevelID{3, 0}, LevelID{StarPack::ID, 3}}) {
        Loomkit::Api::LoomApi::currentLevel = outside;
        ASSERT_NO_THROW(Model().GameplayWon(1, 1)) << outside.ToString();
        EXPECT_EQ(Model().winData()->starLevelWinData, nullptr) << outside.ToString();
    }
    Run(120);
    EXPECT_EQ(store.GetString(Loomkit::LevelPacks::LevelPacksModel::SAVE_KEY, ""), before);
    EXPECT_EQ(packs->NumCollectedStars(), 7);
    EXPECT_FALSE(star->IsLevelCompleted(3));
}

} // namespace

/*
 * Checks how the leading tutorial levels of pack 0 are counted, when their end is announced and
 * how the tab bar follows. Use() builds the packs, wires the model to them and records what the
 * refresh signal carries. Win() then stores a completed level and dispatches the load of the next
 * one, which is the moment the model can notice that the tutorials are over. The last test puts a
 * mediator between that signal and a real tab bar.
 */
#include "services/ftue/FTUEModel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/tabs/TabBar.h"
#include "tests/progression/levelpacks/LevelPacksFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::FTUE;
using Loomkit::LevelPacks::LevelPacksConfig;

namespace {

// Pack 0 of five levels whose leading ones are tutorials as given, pack 1 of two levels.
std::unique_ptr<LevelPacksConfig> Packs(const std::vector<bool>& tutorials) {
    auto config = std::make_unique<LevelPacksConfig>();
    // Runs on across both packs, so no two levels share a seed: five flags give pack 0 the seeds 1
    // to 5 and pack 1 the seeds 6 and 7.
    int seed = 1;
    for (const std::vector<bool>& pack : {tutorials, std::vector<bool>{false, false}}) {
        auto& data = config->levelPacks.emplace_back();
        for (bool tutorial : pack) {
            auto level = std::make_unique<Loomkit::LevelPacks::BakedLevelConfig>(seed++, 0);
            level->isTutorial = tutorial;
            data.levels.Add(std::move(level));
        }
    }
    return config;
}

class FTUEModelTest : public Loomkit::LevelPacks::Testing::LevelPacksFixture {
protected:
    Loomkit::Gameplay::GameplayLoadedSignal loaded;
    FTUERefreshSignal refresh;
    FTUEModel ftue;
    std::vector<bool> refreshes;
    std::vector<Loom::Connection> connections;

    // The config has to exist before MakeModels, and the pointers have to be set before Init. Each
    // call adds another listener, so a test that reads `refreshes` calls this once.
    void Use(const std::vector<bool>& tutorials) {
        config = Packs(tutorials);
        MakeModels();
        ftue.levelPacksModel = packs.get();
        ftue.levelPacksConfig = config.get();
        ftue.gameplayLoaded = &loaded;
        ftue.ftueRefresh = &refresh;
        connections.push_back(refresh.AddListener([this](bool on) { refreshes.push_back(on); }));
        ftue.Init();
    }
    void Win(int pack, int level) {
        // Completion is stored before the load is dispatched, so listeners to the load already see
        // the new progress. The next level is taken from the same pack, so `level` must not be the
        // pack's last.
        packs->SetLevelCompleted(pack, level, 0);
        loaded.Dispatch({pack, level + 1});
    }
};

TEST_F(FTUEModelTest, TheLeadingTutorialsCount) {
    struct Case {
        std::vector<bool> tutorials;
        int count;
    };
    // Counting stops at the first level that is no tutorial, so true, false, true gives 1 and a
    // leading false gives 0. A pack of nothing but tutorials also gives 0, as does an empty one.
    for (const Case& c : std::vector<Case>{{{true, true, true, false, false}, 3},
                                           {{false, true, true, false, false}, 0},
                                           {{true, false, true, false, false}, 1},
                                           {{true, true, true, true, true}, 0},
                                           {{}, 0}}) {
        Use(c.tutorials);
        EXPECT_EQ(ftue.NumFTUELevels(), c.count);
        EXPECT_EQ(ftue.IsFTUE(), c.count > 0);
    }
}

TEST_F(FTUEModelTest, TheEndIsAnnouncedOnceWhenTheLevelAfterTheTutorialsLoads) {
    Use({true, true, true, false, false});
    Win(0, 0);
    Win(0, 1);
    EXPECT_TRUE(ftue.IsFTUE());
    EXPECT_TRUE(refreshes.empty());
    // The first two wins loaded levels 1 and 2, still tutorials; this one loads level 3, the first
    // beyond them.
    Win(0, 2);
    EXPECT_FALSE(ftue.IsFTUE());
    EXPECT_EQ(refreshes, std::vector<bool>{false});
    Win(0, 3);
    loaded.Dispatch({0, 0}); // a replay of a tutorial level
    EXPECT_EQ(refreshes, std::vector<bool>{false});
}

TEST_F(FTUEModelTest, APlayerPastPackZeroIsNeverInIt) {
    config = Packs({true, true, false, false, false});
    // The save is written while no models exist, so that the ones Use() makes start from it: all
    // five levels of pack 0 done.
    DropModels();
    store.SetString("LevelPacks.Save",
                    R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0},{"stars":0}]}]})");
    Use({true, true, false, false, false});
    EXPECT_EQ(packs->CurrentPack(), 1);
    EXPECT_FALSE(ftue.IsFTUE());
    loaded.Dispatch({1, 0});
    EXPECT_TRUE(refreshes.empty());
}

TEST_F(FTUEModelTest, TheTabBarIsOffDuringTheTutorialsAndSlidesUpWhenTheyEnd) {
    Use({true, false, false, false, false});
    Loom::SceneObject& ui = Loom::SceneObject::Create("UI");
    ui.AddComponent<Loom::RectTransform>();
    ui.AddComponent<Loom::Canvas>();
    Loom::SceneObject& object = Loom::SceneObject::Create("TabBar", &ui);
    auto& rect = object.AddComponent<Loom::RectTransform>();
    auto& bar = object.AddComponent<Loomkit::Tabs::TabBar>();
    FTUETabBarMediator mediator;
    mediator.view = &object.AddComponent<FTUETabBar>();
    mediator.ftueModel = &ftue;
    mediator.ftueRefresh = &refresh;
    mediator.OnRegister();
    EXPECT_FALSE(object.IsActiveSelf());

    // Completes the single tutorial and loads level 1; the refresh with false makes the mediator
    // activate the bar.
    Win(0, 0);
    ASSERT_TRUE(object.IsActiveSelf());
    EXPECT_TRUE(bar.isVisible);
    EXPECT_EQ(rect.GetAnchoredPosition().y, Loomkit::Tabs::TabBar::HIDDEN_Y); // starts below the edge
    const int frames = 6;                                                     // 0.1 s at 60 frames a second
    for (int i = 0; i < frames - 1; ++i)
        Step();
    // After five of the six frames the bar must still be on its way; the sixth lands it on 0.
    EXPECT_LT(rect.GetAnchoredPosition().y, 0.0f);
    EXPECT_GT(rect.GetAnchoredPosition().y, Loomkit::Tabs::TabBar::HIDDEN_Y);
    Step();
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 0.0f);
}

} // namespace

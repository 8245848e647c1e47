/*
 * Checks when a prompt to return to the board is shown and hidden, by sending tab and level pack
 * signals to a real model and counting the show and hide signals it sends back. Game time moves
 * only when a test calls Wait, so the three-second delay is tested to the step. A fresh model
 * starts on the board, so the first change to another tab starts the delay.
 */
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "services/backtogame/BackToGameModel.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::BackToGame;
using Loomkit::Tabs::TabType;

namespace {

class BackToGameTest : public Loom::Testing::EngineFixture {
protected:
    // A new in-memory store for each test, so showings counted in one test don't use up the limit
    // of three in another.
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
    ShowBackToGameSignal show;
    HideBackToGameSignal hide;
    Loomkit::Tabs::TabShowingSignal tabShowing;
    Loomkit::LevelPacks::ShowLevelPackSignal showLevelPack;
    int shown = 0;
    int hidden = 0;
    std::unique_ptr<BackToGameModel> model;
    std::vector<Loom::Connection> connections;

    void SetUp() override {
        EngineFixture::SetUp();
        connections.push_back(show.AddListener([this] { ++shown; }));
        connections.push_back(hide.AddListener([this] { ++hidden; }));
        model = Start();
    }
    void TearDown() override {
        // The model goes while the engine and the signals it points to still exist.
        model.reset();
        EngineFixture::TearDown();
    }
    // A model as one run of the game makes it.
    std::unique_ptr<BackToGameModel> Start() {
        auto made = std::make_unique<BackToGameModel>();
        made->showBackToGame = &show;
        made->hideBackToGame = &hide;
        made->tabShowing = &tabShowing;
        made->showLevelPack = &showLevelPack;
        made->Init();
        return made;
    }
    // Seconds of game time in steps of 0.1 s (a step lands exactly on the delay's end).
    void Wait(float seconds) { Run(static_cast<int>(seconds * 10.0f + 0.5f), 0.1f); }
};

TEST_F(BackToGameTest, LeavingTheBoardShowsThePromptExactlyAfterTheDelay) {
    tabShowing.Dispatch(TabType::Marketplace);
    // 2.9 s is 29 steps, so the next 0.1 s is the 30th, on which the prompt is due.
    Wait(2.9f);
    EXPECT_EQ(shown, 0);
    Wait(0.1f);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(model->viewCounter.Value(), 1);
}

TEST_F(BackToGameTest, AnotherTabChangeOrAPackPanelCancelsOrHidesIt) {
    tabShowing.Dispatch(TabType::Marketplace);
    Wait(2.0f);
    tabShowing.Dispatch(TabType::LevelPacks); // between two other tabs: no show starts
    Wait(5.0f);
    EXPECT_EQ(shown, 0);
    tabShowing.Dispatch(TabType::Gameplay);
    tabShowing.Dispatch(TabType::LevelPacks);
    Wait(3.0f);
    EXPECT_EQ(shown, 1);
    // Earlier tab changes may have sent hide too, so only the increase is checked.
    const int hiddenBefore = hidden;
    showLevelPack.Dispatch(2, 0.3f);
    EXPECT_EQ(hidden, hiddenBefore + 1);
    EXPECT_EQ(model->viewCounter.Value(), 1) << "hiding does not count";
    tabShowing.Dispatch(TabType::LevelPacks); // the same tab again: still no show
    Wait(4.0f);
    EXPECT_EQ(shown, 1);
}

TEST_F(BackToGameTest, AfterTheThirdShowingItIsNeverShownAgainEvenAfterARestart) {
    for (int i = 0; i < 3; ++i) {
        tabShowing.Dispatch(TabType::Marketplace);
        Wait(3.0f);
        // Back to the board, so that the next pass leaves it again and starts a new delay.
        tabShowing.Dispatch(TabType::Gameplay);
    }
    EXPECT_EQ(shown, 3);
    // Start() finishes before the assignment destroys the old model, so both exist briefly,
    // sharing the signals and the store.
    model = Start(); // the next run
    tabShowing.Dispatch(TabType::Marketplace);
    Wait(4.0f);
    EXPECT_EQ(shown, 3);
}

TEST_F(BackToGameTest, AModelGoneBeforeTheDelayShowsNothing) {
    tabShowing.Dispatch(TabType::Marketplace);
    // The show listener stays connected, so a delay that outlived the model would still be
    // counted.
    model.reset();
    Wait(4.0f);
    EXPECT_EQ(shown, 0);
}

} // namespace

/*
 * Times the prompt: once Init has connected the signals, a tab change or an opening pack hides it
 * and cancels a waiting show, and leaving the gameplay tab may start a new wait.
 */
#include "services/backtogame/BackToGameModel.h"

#include "framework/runtime/RoutineManager.h"

namespace Loomkit::BackToGame {

BackToGameModel::~BackToGameModel() {
    showCor.Stop();
}

void BackToGameModel::Init() {
    tabConnection = Context::SignalConnection(*tabShowing, [this](Tabs::TabType tab) { OnTabShowing(tab); });
    packConnection = Context::SignalConnection(*showLevelPack, [this](int, float) { Reset(); });
}

void BackToGameModel::Reset() {
    hideBackToGame->Dispatch();
    showCor.Stop();
    showCor = {};
}

void BackToGameModel::OnTabShowing(Tabs::TabType tab) {
    // Runs before a new wait is started, since it would cancel that one too.
    Reset();
    if (tab != Tabs::TabType::Gameplay && currentTab == Tabs::TabType::Gameplay && viewCounter.Value() < NUM_VIEWS)
        showCor = Runtime::RoutineManager::StartRoutine(ShowAfterDelay());
    currentTab = tab;
}

Loom::Routine BackToGameModel::ShowAfterDelay() {
    co_await Loom::WaitForSeconds(DELAY);
    showBackToGame->Dispatch();
    // Counted only after the dispatch, so a cancelled wait uses up no view.
    viewCounter = viewCounter.Value() + 1;
}

} // namespace Loomkit::BackToGame

/*
 * Tracks the hint display and its payment per level, and times the hints button's call for
 * attention. Toggles, loads and tab changes all end in RefreshCTA or StopCTA, so a waiting
 * countdown is cancelled before a new one starts. Init must run after injection, since it connects
 * to the injected signals.
 */
#include "progression/gameplay/HintsModel.h"

#include "framework/runtime/RoutineManager.h"

namespace Loomkit::Gameplay {

HintsModel::~HintsModel() {
    ctaRoutine.Stop();
}

void HintsModel::Init() {
    loadedConnection =
        Context::SignalConnection(*gameplayLoaded, [this](const LevelID& level) { OnGameplayLoaded(level); });
    tabConnection = Context::SignalConnection(*tabShown, [this](Tabs::TabType tab) { OnTabShown(tab); });
}

void HintsModel::ToggleHint() {
    const bool wasOn = isHintActive;
    // Flipped before the dispatch, because DispatchLoomApiHintCommand runs on both signals and
    // reads this state to tell on from off.
    isHintActive = !isHintActive;
    if (wasOn)
        hintDeactivated->Dispatch();
    else
        hintActivated->Dispatch();
    if (isHintActive)
        wasHintActivated = true;
    RefreshCTA();
}

void HintsModel::OnGameplayLoaded(const LevelID& level) {
    const bool otherLevel = !currentLevel || !(*currentLevel == level);
    if (isHintActive) {
        if (otherLevel)
            ToggleHint();
        else
            hintActivated->Dispatch(); // the same level again (a restart): the new board shows the hint too
    }
    if (otherLevel)
        wasHintActivated = false;
    currentLevel = level;
    RefreshCTA();
}

void HintsModel::OnTabShown(Tabs::TabType tabType) {
    if (tabType == Tabs::TabType::Gameplay)
        RefreshCTA();
    else
        StopCTA();
}

void HintsModel::RefreshCTA() {
    StopCTA();
    if (!isHintActive)
        ctaRoutine = Runtime::RoutineManager::StartRoutine(StartCTAAfter(CTA_DELAY));
}

Loom::Routine HintsModel::StartCTAAfter(float delay) {
    co_await Loom::WaitForSeconds(delay);
    hintsCTARefresh->Dispatch(true);
    // The countdown is over, so its handle is let go and the next StopCTA finds no routine to
    // stop.
    ctaRoutine = {};
}

void HintsModel::StopCTA() {
    if (ctaRoutine)
        Runtime::RoutineManager::StopRoutine(ctaRoutine);
    ctaRoutine = {};
    hintsCTARefresh->Dispatch(false);
}

} // namespace Loomkit::Gameplay

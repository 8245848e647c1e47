#pragma once

#include "engine/routine/Routine.h"
#include "framework/context/Injector.h"
#include "framework/context/LoomSignal.h"
#include "framework/prefs/CustomPP.h"
#include "framework/tabs/LevelPackSignals.h"
#include "framework/tabs/TabType.h"

namespace Loomkit::BackToGame {

class ShowBackToGameSignal : public Context::LoomSignal<> {};
class HideBackToGameSignal : public Context::LoomSignal<> {};

// Offers the way back to the board: when the player leaves the gameplay tab for another one, a prompt
// is shown after DELAY seconds, at most NUM_VIEWS times over the life of the installation. Any later tab
// change, or a level pack's panel opening, hides it (and cancels a show still waiting).
class BackToGameModel {
public:
    static constexpr int NUM_VIEWS = 3;
    static constexpr float DELAY = 3.0f;

    ShowBackToGameSignal* showBackToGame = nullptr;
    HideBackToGameSignal* hideBackToGame = nullptr;
    Tabs::TabShowingSignal* tabShowing = nullptr;
    LevelPacks::ShowLevelPackSignal* showLevelPack = nullptr;
    void Inject(Context::Injector& inject) { inject(showBackToGame)(hideBackToGame)(tabShowing)(showLevelPack); }

    Prefs::IntPP viewCounter{"BackToGame.ViewCounter", 0};
    Loom::RoutineHandle showCor;
    Tabs::TabType currentTab = Tabs::TabType::Gameplay;

    BackToGameModel() = default;
    BackToGameModel(const BackToGameModel&) = delete;
    BackToGameModel& operator=(const BackToGameModel&) = delete;
    ~BackToGameModel();

    void Init();
    void Reset();
    void OnTabShowing(Tabs::TabType tab);

private:
    Loom::Routine ShowAfterDelay();

    Context::SignalConnection tabConnection;
    Context::SignalConnection packConnection;
};

} // namespace Loomkit::BackToGame

#pragma once

#include "engine/routine/Routine.h"
#include "framework/api/GameplaySignals.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomSignal.h"
#include "framework/tabs/TabType.h"
#include "progression/gameplay/HintsSignals.h"

#include <optional>

namespace Loomkit::Gameplay {

// Whether the hint display of the level in play is on, and whether it was paid for in this
// level: switching it on the first time in a level costs a hint, after that (also across
// restarts of the level) it is free until another level loads.
class HintsModel {
public:
    // Seconds without the hint display before the hints button calls for attention.
    static constexpr float CTA_DELAY = 15.0f;

    HintActivatedSignal* hintActivated = nullptr;
    HintDeactivatedSignal* hintDeactivated = nullptr;
    GameplayLoadedSignal* gameplayLoaded = nullptr;
    HintsCTARefreshSignal* hintsCTARefresh = nullptr;
    Tabs::TabShownSignal* tabShown = nullptr;
    void Inject(Context::Injector& inject) {
        inject(hintActivated)(hintDeactivated)(gameplayLoaded)(hintsCTARefresh)(tabShown);
    }

    ~HintsModel();

    void Init();
    void ToggleHint();
    bool IsHintActive() const { return isHintActive; }
    bool WasHintActivated() const { return wasHintActivated; }

    void OnGameplayLoaded(const LevelID& level);
    void OnTabShown(Tabs::TabType tabType);
    void RefreshCTA();
    void StopCTA();

private:
    Loom::Routine StartCTAAfter(float delay);

    // The level the state belongs to; none before the first load.
    std::optional<LevelID> currentLevel;
    bool wasHintActivated = false;
    bool isHintActive = false;
    Loom::RoutineHandle ctaRoutine;
    Context::SignalConnection loadedConnection, tabConnection;
};

} // namespace Loomkit::Gameplay

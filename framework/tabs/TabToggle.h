#pragma once

#include "framework/context/InjectionBinder.h"
#include "engine/base/Color.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"
#include "framework/back/BackHandler.h"
#include "framework/context/LoomMediator.h"
#include "framework/tabs/LevelPackSignals.h"
#include "framework/tabs/TabModel.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomButtonMediator.h"

namespace Loom {
class Graphic;
class Text;
class SceneObject;
} // namespace Loom

namespace Loomkit::Tabs {

// The highlight behind the active toggle, with one look outside gameplay mode and one inside.
class TabActiveBg : public Loom::Component {
public:
    Loom::SceneObject* menuGO = nullptr;
    Loom::SceneObject* gameplayGO = nullptr;

    void SetGameplayMode(bool isGameplay);
    void Show();
    void Hide();

private:
    Loom::Tween scale, alpha;
};

// One toggle of the tab bar. Outside gameplay mode the active toggle lifts its icon and shows
// its title; in gameplay mode toggles show icons only, the active one in full white.
class TabToggle : public UI::LoomButton {
public:
    // Interface units of the 540 x 960 reference canvas.
    static constexpr float ACTIVE_ICON_Y = 40.0f;
    static constexpr float INACTIVE_GAMEPLAY_ALPHA = 0.7f;

    TabType tabType = TabType::LevelPacks;
    Loom::Graphic* icon = nullptr;
    TabActiveBg* activeBg = nullptr;
    Loom::Text* title = nullptr;
    bool isActive = false;
    bool isGameplay = false;
    Loom::Color normalColor = Loom::Color(1.0f, 1.0f, 1.0f, 0.6f);
    Loom::Color activeColor = Loom::Color::White();
    // The running animation: its parts run together.
    struct Sequence {
        Loom::Tween title, iconY, iconColor;
        void Kill() {
            title.Kill();
            iconY.Kill();
            iconColor.Kill();
        }
    } sequence;

    void SetColors(Loom::Color normal, Loom::Color active);
    void SetGameplayMode(bool gameplay);
    void SetActive(bool active);
    void Refresh();

protected:
    void ViewAwake() override;

private:
    void AnimateActive();
    void AnimateInactive();
    Loom::Routine ChangeMode(bool gameplay);
    Loom::RoutineHandle modeChange;
};

// Pressing a toggle shows its tab; pressing the level pack toggle on its own tab closes the
// open pack.
class TabToggleMediator : public UI::LoomButtonMediator<TabToggle> {
public:
    TabShowingSignal* tabShowing = nullptr;
    LevelPacks::HideLevelPackSignal* hideLevelPack = nullptr;
    TabModel* tabModel = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(tabShowing)(hideLevelPack)(tabModel);
    }
    void OnRegister() override;
    void OnRemove() override;
    void OnClick() override;

private:
    Context::SignalConnection showing;
};

// Enables the toggle's back handler (when it has one) while a tab other than gameplay is shown
// and no level pack is open, so the back key then presses the toggle.
class TabToggleBackMediator : public Context::LoomMediator<TabToggle> {
public:
    TabShowingSignal* tabShowing = nullptr;
    LevelPacks::ShowLevelPackSignal* showLevelPack = nullptr;
    LevelPacks::HideLevelPackSignal* hideLevelPack = nullptr;
    TabModel* tabModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(tabShowing)(showLevelPack)(hideLevelPack)(tabModel); }
    void OnRegister() override;
    void OnRemove() override;

private:
    void Refresh();
    Back::BackHandler* Handler() const;
    Context::SignalConnection showing, packShown, packHidden;
};

} // namespace Loomkit::Tabs

#pragma once

#include "framework/context/InjectionBinder.h"
#include "engine/base/Color.h"
#include "engine/routine/Routine.h"
#include "framework/context/LoomMediator.h"
#include "framework/context/LoomSignal.h"
#include "framework/context/LoomView.h"
#include "framework/tabs/TabType.h"

namespace Loom {
class Image;
}

namespace Loomkit::Tabs {

// The bar of tab toggles at the bottom of the screen: lower and see-through in gameplay mode,
// slid out of view when hidden.
class TabBar : public Context::LoomView {
public:
    static constexpr float REFRESH_DURATION = 0.1f;
    // Interface units of the 540 x 960 reference canvas.
    static constexpr float GAMEPLAY_HEIGHT = 130.0f;
    static constexpr float MENU_HEIGHT = 180.0f;
    static constexpr float HIDDEN_Y = -300.0f;

    Loom::Image* background = nullptr;
    bool isGameplay = false;
    bool isVisible = true;
    Loom::Color normalColor = Loom::Color::White();
    Loom::Color gameplayColor = Loom::Color(1.0f, 1.0f, 1.0f, 0.15f);

    // Entering gameplay mode waits until the next frame unless `immediate`; leaving it is at once.
    void SetGameplayMode(bool gameplay, bool immediate);
    void SetVisible(bool visible);
    void Refresh();

protected:
    void ViewAwake() override;

private:
    Loom::Routine ChangeMode(bool gameplay, bool wait);
    Loom::RoutineHandle modeChange;
};

class TabBarMediator : public Context::LoomMediator<TabBar> {
public:
    TabShowingSignal* tabShowing = nullptr;
    void Inject(Context::Injector& inject) override { inject(tabShowing); }
    void OnRegister() override;
    void OnRemove() override { showing.Reset(); }

private:
    Context::SignalConnection showing;
};

} // namespace Loomkit::Tabs

#pragma once

#include "engine/scene/Object.h"
#include "framework/context/Injector.h"
#include "framework/tabs/TabContainer.h"
#include "framework/tabs/TabType.h"

namespace Loomkit::Tabs {

// Which tab is shown. ShowTab starts a switch and announces it at once (TabShowing, with
// currentTab already the new tab); TabShown follows when the slide has ended.
class TabModel {
public:
    TabShowingSignal* tabShowing = nullptr;
    TabShownSignal* tabShown = nullptr;
    void Inject(Context::Injector& inject) { inject(tabShowing)(tabShown); }
    // Finds the scene's tab container (made once its fields are filled).
    void PostConstruct();

    TabContainer* tabContainer = nullptr;
    TabType currentTab = TabType::LevelPacks;
    bool initialized = false;

    TabModel() = default;
    TabModel(const TabModel&) = delete;
    TabModel& operator=(const TabModel&) = delete;

    // True when a switch was started. The first request always passes the current-tab check.
    bool ShowTab(TabType tabType, bool animate);

private:
    Loom::Weak<TabContainer> container;
    Loom::Connection tabShownHandle;
};

} // namespace Loomkit::Tabs

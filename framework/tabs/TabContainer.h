#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/Component.h"
#include "framework/tabs/ScreenContainer.h"
#include "framework/tabs/TabView.h"

#include <map>

namespace Loomkit::Tabs {

// The row of tab screens: shows a tab by sliding its screen container, and once a slide has
// ended switches off every other tab and reports the tab shown.
class TabContainer : public Loom::Component {
public:
    std::map<TabType, TabView*> tabMap;
    Loom::CallbackList<TabType> OnTabShown;

    // Activates the tab's view (always); false when its screen is already the current one.
    // A tab without a view is a setup error (std::logic_error).
    bool ShowTab(TabType tabType, bool animate);
    int GetIndex(TabType tabType) const;

    ScreenContainer& Screens() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    TabView& ViewOf(TabType tabType) const;
    void OnTransitionComplete(int index);
    Loom::Connection transitionComplete;
};

} // namespace Loomkit::Tabs

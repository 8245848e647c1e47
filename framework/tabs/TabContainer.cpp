/*
 * Maps each tab type to the view found below this object and slides between them. ShowTab switches
 * the wanted view on before the slide; when the screen container reports the end, the other views
 * go off and OnTabShown is dispatched.
 */
#include "framework/tabs/TabContainer.h"

#include "engine/scene/SceneObject.h"

#include <stdexcept>

namespace Loomkit::Tabs {

void TabContainer::Awake() {
    for (TabView* view : GameObject().GetComponentsInChildren<TabView>()) {
        // emplace keeps an existing entry and reports false, so a second view of one type throws
        // instead of silently losing its place.
        if (!tabMap.emplace(view->tabType, view).second)
            throw std::logic_error(std::string("[Tabs] Two tab views of type ") + ToString(view->tabType));
    }
}

ScreenContainer& TabContainer::Screens() const {
    return GameObject().RequireComponent<ScreenContainer>();
}

void TabContainer::OnEnable() {
    transitionComplete = Screens().OnTransitionComplete.Add([this](int index) { OnTransitionComplete(index); });
}

void TabContainer::OnDisable() {
    transitionComplete.Reset(); // a disabled container hears no transitions
}

TabView& TabContainer::ViewOf(TabType tabType) const {
    auto found = tabMap.find(tabType);
    if (found == tabMap.end() || found->second == nullptr)
        throw std::logic_error(std::string("[Tabs] No tab view of type ") + ToString(tabType));
    return *found->second;
}

int TabContainer::GetIndex(TabType tabType) const {
    // The sibling position picks the screen, not the enum value, so the children's order decides
    // the slide order.
    return ViewOf(tabType).Index();
}

bool TabContainer::ShowTab(TabType tabType, bool animate) {
    // Comes before the index check, so the view is on while it slides in and also when no slide is
    // needed.
    ViewOf(tabType).Activate();
    const int index = GetIndex(tabType);
    ScreenContainer& screens = Screens();
    if (index == screens.currentIndex)
        return false;
    screens.TransitionScreen(index, animate);
    return true;
}

void TabContainer::OnTransitionComplete(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= GameObject().GetChildCount())
        return;
    TabView* shown = GameObject().GetChild(static_cast<std::size_t>(index)).GetComponent<TabView>();
    if (!shown)
        return;
    for (auto& [type, view] : tabMap)
        if (view != shown)
            view->Deactivate();
    OnTabShown.Dispatch(shown->tabType);
}

} // namespace Loomkit::Tabs

/*
 * Passes tab requests to the scene's container and relays its OnTabShown as the TabShown signal.
 * Until PostConstruct has found a container, ShowTab returns false.
 */
#include "framework/tabs/TabModel.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"

namespace Loomkit::Tabs {

void TabModel::PostConstruct() {
    tabContainer = Loom::SceneManager::FindObjectOfType<TabContainer>(true);
    container = tabContainer;
    if (!tabContainer) {
        Loom::Log::Error("[Tabs] No TabContainer in the loaded scenes: tabs cannot be shown");
        return;
    }
    tabShownHandle = tabContainer->OnTabShown.Add([this](TabType tab) { tabShown->Dispatch(tab); });
}

bool TabModel::ShowTab(TabType tabType, bool animate) {
    // currentTab starts as LevelPacks, so without the flag a first request for that tab would be
    // dropped here.
    if (initialized && tabType == currentTab)
        return false;
    initialized = true;
    TabContainer* live = container.Get();
    if (!live || !live->ShowTab(tabType, animate))
        return false;
    // Set before the dispatch, because listeners such as TabBackScopeMediator read it from the
    // model.
    currentTab = tabType;
    tabShowing->Dispatch(tabType);
    return true;
}

} // namespace Loomkit::Tabs

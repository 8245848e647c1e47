/*
 * Sets the back handler on registration and again at each tab-showing signal, reading the current
 * tab from the model rather than the signal, until removal drops the connection.
 */
#include "framework/tabs/TabBackScope.h"

#include "engine/scene/SceneObject.h"
#include "framework/context/InjectionBinder.h"

namespace Loomkit::Tabs {

void TabBackScopeMediator::Refresh() {
    if (auto* handler = view->GameObject().GetComponent<Back::BackHandler>())
        handler->SetEnabled(tabModel->currentTab == view->tabType);
}

void TabBackScopeMediator::OnRegister() {
    Refresh();
    showing = Context::SignalConnection(*tabShowing, [this](TabType) { Refresh(); });
}

void TabBackScopeMediator::OnRemove() {
    showing.Reset();
}

} // namespace Loomkit::Tabs

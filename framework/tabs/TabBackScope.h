#pragma once

#include "framework/back/BackHandler.h"
#include "framework/context/LoomMediator.h"
#include "framework/context/LoomView.h"
#include "framework/tabs/TabModel.h"
#include "framework/tabs/TabType.h"

namespace Loomkit::Tabs {

// Ties the back handler on its object to one tab: the handler takes part in back navigation only
// while that tab is the current one. A tab slid away keeps its objects active, so without this a
// handler on the board (the quit prompt) or in an open level pack would still take the back key
// while another tab is shown.
class TabBackScope : public Context::LoomView {
public:
    TabType tabType = TabType::Gameplay;
};

// Enables the scope's back handler exactly when `tabModel.currentTab` is the scope's tab: at once
// and whenever a tab starts showing.
class TabBackScopeMediator : public Context::LoomMediator<TabBackScope> {
public:
    TabShowingSignal* tabShowing = nullptr;
    TabModel* tabModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(tabShowing)(tabModel); }
    void OnRegister() override;
    void OnRemove() override;

private:
    void Refresh();
    Context::SignalConnection showing;
};

} // namespace Loomkit::Tabs

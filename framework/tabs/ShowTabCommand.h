/*
 * Receives a tab type and the tab model by injection and leaves the switch itself to the model.
 */
#pragma once

#include "framework/context/LoomCommand.h"
#include "framework/tabs/TabModel.h"

namespace Loomkit::Tabs {

// ShowTabSignal: switches to the tab, animated.
class ShowTabCommand : public Context::LoomCommand {
public:
    TabType tabType = TabType::LevelPacks;
    TabModel* tabModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(tabType)(tabModel); }
    // Uses `tabModel` without a null check, so Inject() has to run first.
    void Execute() override { tabModel->ShowTab(tabType, true); }
};

} // namespace Loomkit::Tabs

#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Tabs {

// Tabs: the model, the three tab signals, the bar's and the toggles' mediators, and the command
// that shows a tab.
class TabModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::Tabs

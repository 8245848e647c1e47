#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::Analytics {

// The analytics feature, last of the application's modules: the single AnalyticsModel is the
// application's IAnalyticsService, and the built-in service joins it when the module initializes.
// Link buttons report their clicks. The events of other features are raised by those features.
class AnalyticsModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::Analytics

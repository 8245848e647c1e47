#pragma once

#include "engine/base/CallbackList.h"
#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::Ads {

class AdsModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // The configuration classes the module reads (the start-up content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
    void Initialize() override;

private:
    Loom::Connection focusHandle;
};

} // namespace Loomkit::Ads

#pragma once

#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::Rater {

class RaterModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // The configuration classes the module reads (the start-up content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
    void Initialize() override;
};

} // namespace Loomkit::Rater

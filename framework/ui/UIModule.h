#pragma once

#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::UI {

// The interface feature. It binds nothing in the container: its only step is to tell the
// configuration loader about UIColorConfig, so the theme is loaded and injectable by its class.
class UIModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // The configuration classes the module reads (the start-up content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
};

} // namespace Loomkit::UI

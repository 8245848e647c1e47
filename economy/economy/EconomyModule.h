#pragma once

#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::Economy {

// The hints balance and the skins. A change of the active skin names the new scheme in the facade;
// the gameplay flow, which sits above, adds the restart of the level in play to the same signal.
class EconomyModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // The configuration classes the module reads (the start-up content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
    void Initialize() override;
};

} // namespace Loomkit::Economy

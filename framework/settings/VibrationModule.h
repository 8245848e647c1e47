#pragma once

#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::Vibration {

// The vibration setting and the player of every pulse; the board's sound controller gets the
// player when a level has loaded.
class VibrationModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // The configuration classes the module reads (the start-up content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
    void Initialize() override;
};

} // namespace Loomkit::Vibration

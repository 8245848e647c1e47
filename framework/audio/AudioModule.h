#pragma once

#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::Audio {

// The sound feature: the scene's pooled sources, the mixer asset, the settings and player
// models, the interface's sound commands, and the clips configuration class.
class AudioModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // The configuration classes the module reads (the start-up content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
    // The mixer state for the stored settings; LoomApi's audio player and manager become the
    // feature's models.
    void Initialize() override;
};

} // namespace Loomkit::Audio

#pragma once

#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::LevelPacks {

// The level packs: their configuration (LevelPacksConfig, read by the configuration loader from
// content/levels/levelpacks.json), the progress models and the signals of the pack screens.
class LevelPacksModule : public Context::ContextModule {
public:
    void MapBindings() override;
    // The configuration classes the module reads (the start-up content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
};

} // namespace Loomkit::LevelPacks

#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::LevelPacks {

// The level packs: their configuration (LevelPacksConfig, read by the configuration loader from
// content/levels/levelpacks.json), the progress models and the signals of the pack screens.
class LevelPacksModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::LevelPacks

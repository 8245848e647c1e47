#pragma once

#include "framework/context/ContextModule.h"

namespace Loomkit::LevelPacks {

// Makes the level packs a configuration object: registers LevelPacksConfig, which the
// configuration loader then reads from content/levels/levelpacks.json.
class LevelPacksModule : public Context::ContextModule {
public:
    void MapBindings() override;
};

} // namespace Loomkit::LevelPacks

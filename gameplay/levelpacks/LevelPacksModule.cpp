/*
 * Registers the level pack configuration class under a fixed name when the module's bindings are
 * mapped.
 */
#include "gameplay/levelpacks/LevelPacksModule.h"

#include "framework/config/ConfigClasses.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"

namespace Loomkit::LevelPacks {

void LevelPacksModule::MapBindings() {
    GetInstance<Config::ConfigClasses>().Register<LevelPacksConfig>("LevelPacksConfig");
}

} // namespace Loomkit::LevelPacks

/*
 * Registers the level pack configuration class and binds the progress models and pack screen
 * signals.
 */
#include "progression/levelpacks/LevelPacksModule.h"

#include "framework/config/ConfigClasses.h"
#include "framework/tabs/LevelPackSignals.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "progression/levelpacks/StarPackModel.h"

namespace Loomkit::LevelPacks {

void LevelPacksModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<LevelPacksConfig>("LevelPacksConfig");
}

void LevelPacksModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
    // Singletons, so that whatever asks for a model or signal shares one instance, and with it the
    // same progress and listeners.
    injectionBinder->BindSingleton<LevelPacksModel>();
    injectionBinder->BindSingleton<StarPackModel>();
    injectionBinder->BindSingleton<ShowLevelPackSignal>();
    injectionBinder->BindSingleton<HideLevelPackSignal>();
}

} // namespace Loomkit::LevelPacks

/*
 * Registers the pack configuration class under the name "LevelPacksConfig", then binds the two
 * progress models and the two pack screen signals as singletons, so whoever gets them injected
 * from this binder shares the same progress and the same signals.
 */
#include "progression/levelpacks/LevelPacksModule.h"

#include "framework/config/ConfigClasses.h"
#include "framework/tabs/LevelPackSignals.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "progression/levelpacks/StarPackModel.h"

namespace Loomkit::LevelPacks {

void LevelPacksModule::MapBindings() {
    GetInstance<Config::ConfigClasses>().Register<LevelPacksConfig>("LevelPacksConfig");
    injectionBinder->BindSingleton<LevelPacksModel>();
    injectionBinder->BindSingleton<StarPackModel>();
    injectionBinder->BindSingleton<ShowLevelPackSignal>();
    injectionBinder->BindSingleton<HideLevelPackSignal>();
}

} // namespace Loomkit::LevelPacks

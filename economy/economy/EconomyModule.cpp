#include "economy/economy/EconomyModule.h"

#include "economy/economy/EconomyConfig.h"
#include "economy/economy/EconomyModel.h"
#include "economy/economy/SetLoomApiCurrentSkinCommand.h"
#include "framework/config/ConfigClasses.h"

namespace Loomkit::Economy {

void EconomyModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<EconomyConfig>("EconomyConfig");
}

void EconomyModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
    injectionBinder->BindSingleton<EconomyModel>();
    BindSignalToCommand<ActiveSkinChangedSignal, SetLoomApiCurrentSkinCommand>();
}

void EconomyModule::Initialize() {
    // Made before the first level loads, so a new player's free hint and the first announcement of
    // the active skin come before anything reads them.
    GetInstance<EconomyModel>();
}

} // namespace Loomkit::Economy

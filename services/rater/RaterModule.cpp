/*
 * Wires the rating prompt into the game's context: its configuration, model, service and button
 * mediator, and the command that runs when gameplay has loaded.
 */
#include "services/rater/RaterModule.h"

#include "framework/api/GameplaySignals.h"
#include "framework/config/ConfigClasses.h"
#include "services/rater/AndroidRaterService.h"
#include "services/rater/RaterModel.h"
#include "services/rater/RaterWindow.h"

namespace Loomkit::Rater {

void RaterModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<RaterConfig>("RaterConfig");
}

void RaterModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
    injectionBinder->BindSingleton<RaterModel>();
    // RaterModel asks for the interface, so a different service can be bound here without changing
    // the model.
    injectionBinder->BindSingleton<IRaterService, AndroidRaterService>();
    mediationBinder->Bind<RateButton>().To<RateButtonMediator>();
    BindSignalToCommand<Gameplay::GameplayLoadedSignal, TryShowRaterCommand>();
}

void RaterModule::Initialize() {
    // Made now so that it sees every win from the start.
    GetInstance<RaterModel>();
}

} // namespace Loomkit::Rater

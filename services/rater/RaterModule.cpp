#include "services/rater/RaterModule.h"

#include "framework/api/GameplaySignals.h"
#include "framework/config/ConfigClasses.h"
#include "services/rater/AndroidRaterService.h"
#include "services/rater/RaterModel.h"
#include "services/rater/RaterWindow.h"

namespace Loomkit::Rater {

void RaterModule::MapBindings() {
    GetInstance<Config::ConfigClasses>().Register<RaterConfig>("RaterConfig");
    injectionBinder->BindSingleton<RaterModel>();
    injectionBinder->BindSingleton<IRaterService, AndroidRaterService>();
    mediationBinder->Bind<RateButton>().To<RateButtonMediator>();
    BindSignalToCommand<Gameplay::GameplayLoadedSignal, TryShowRaterCommand>();
}

void RaterModule::Initialize() {
    // Made now so that it sees every win from the start.
    GetInstance<RaterModel>();
}

} // namespace Loomkit::Rater

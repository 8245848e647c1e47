/*
 * Binds the prompt's model, its two signals and the mediators of its view and buttons, then starts
 * the model. Init belongs in Initialize because it dereferences signals that must already be
 * injected.
 */
#include "services/backtogame/BackToGameModule.h"

#include "services/backtogame/BackToGameModel.h"
#include "services/backtogame/BackToGameView.h"

namespace Loomkit::BackToGame {

void BackToGameModule::MapBindings() {
    injectionBinder->BindSingleton<BackToGameModel>();
    injectionBinder->BindSingleton<ShowBackToGameSignal>();
    injectionBinder->BindSingleton<HideBackToGameSignal>();
    mediationBinder->Bind<BackToGameView>().To<BackToGameMediator>();
    mediationBinder->Bind<BackToGameButton>().To<BackToGameButtonMediator>();
    mediationBinder->Bind<CloseBackToGameButton>().To<CloseBackToGameButtonMediator>();
}

void BackToGameModule::Initialize() {
    GetInstance<BackToGameModel>().Init();
}

} // namespace Loomkit::BackToGame

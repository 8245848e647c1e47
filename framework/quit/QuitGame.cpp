/*
 * Asks the application to quit when the close button is clicked, and pairs both quit buttons with
 * the mediators that handle their clicks.
 */
#include "framework/quit/QuitGame.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"

namespace Loomkit::QuitGame {

void CloseAppButtonMediator::OnClick() {
    Loom::Log::Info("[App] Quit asked by the player");
    Loom::Application::Quit();
}

void QuitGameModule::MapBindings() {
    mediationBinder->Bind<TryQuitGameButon>().To<TryQuitGameButtonMediator>();
    mediationBinder->Bind<CloseAppButton>().To<CloseAppButtonMediator>();
}

} // namespace Loomkit::QuitGame

/*
 * Pairs the result window's three buttons and the head-up display's continue button with their
 * click handlers, and opens the result window when the latter is clicked.
 */
#include "progression/result/ResultModule.h"

#include "progression/result/ResultWindow.h"

namespace Loomkit::Gameplay::UI {

void GameplayContinueButtonMediator::OnClick() {
    // The head-up display makes way first, before the window is created and shown.
    view->MakeWayForResult();
    windowFactory->CreateWindow<Result::ResultWindow, Result::ResultWindowConstructor>().Show(0.0f);
}

} // namespace Loomkit::Gameplay::UI

namespace Loomkit::Result {

void ResultModule::MapBindings() {
    mediationBinder->Bind<ResultContinueButton>().To<ResultContinueButtonMediator>();
    mediationBinder->Bind<ResultRestartButton>().To<ResultRestartButtonMediator>();
    mediationBinder->Bind<PlayStarLevelButton>().To<PlayStarLevelButtonMediator>();
    mediationBinder->Bind<Gameplay::UI::GameplayContinueButton>().To<Gameplay::UI::GameplayContinueButtonMediator>();
}

} // namespace Loomkit::Result

/*
 * Wires the gameplay flow together: a shared model, its signals, the commands they trigger and the
 * mediators of the views. A restart, for example, goes from the button's mediator through a signal
 * to a command and into the model. Initialize fetches the model through its binding, so
 * MapBindings has to come first.
 */
#include "progression/gameplay/GameplayModule.h"

#include "gameplay/tab/GameplayView.h"
#include "progression/gameplay/GameplayCommands.h"
#include "progression/gameplay/GameplayModel.h"
#include "progression/gameplay/ui/GameplayHud.h"

namespace Loomkit::Gameplay {

void GameplayModule::MapBindings() {
    // A single instance, because it holds the last win and the handles of running loads.
    injectionBinder->BindSingleton<GameplayModel>();
    injectionBinder->BindSingleton<LoadGameplaySignal>();
    injectionBinder->BindSingleton<GameplayLoadedSignal>();
    injectionBinder->BindSingleton<StarsChangedSignal>();
    injectionBinder->BindSingleton<GameplayWonSignal>();
    injectionBinder->BindSingleton<ContinueGameplaySignal>();
    injectionBinder->BindSingleton<RestartGameplaySignal>();
    injectionBinder->BindSingleton<LoadingGameplaySignal>();
    BindSignalToCommand<ContinueGameplaySignal, ContinueGameplayCommand>();
    BindSignalToCommand<RestartGameplaySignal, RestartGameplayCommand>();
    BindSignalToCommand<LoadGameplaySignal, LoadGameplayCommand>();
    // The signal's payload is the win record, which the command stores as progress and completes
    // with the star pack's bar.
    BindSignalToCommand<GameplayWonSignal, SaveLevelCompletedCommand>();
    mediationBinder->Bind<GameplayView>().To<GameplayMediator>();
    mediationBinder->Bind<UI::RestartButton>().To<UI::RestartButtonMediator>();
    mediationBinder->Bind<UI::GameplayUIView>().To<UI::GameplayUIMediator>();
    mediationBinder->Bind<UI::GameplayStarsView>().To<UI::GameplayStarsMediator>();
    mediationBinder->Bind<UI::LevelNumberView>().To<UI::LevelNumberMediator>();
}

void GameplayModule::Initialize() {
    // The one model under its interface too, so the facade forwards stars and wins to it.
    GameplayModel& model = GetInstance<GameplayModel>();
    injectionBinder->BindValue<Api::IGameplayFlow>(model);
}

} // namespace Loomkit::Gameplay

#include "progression/gameplay/GameplayModule.h"

#include "economy/economy/EconomySignals.h"
#include "economy/economy/SetLoomApiCurrentSkinCommand.h"
#include "gameplay/tab/GameplayView.h"
#include "progression/gameplay/GameplayCommands.h"
#include "progression/gameplay/GameplayModel.h"
#include "progression/gameplay/HintsCommands.h"
#include "progression/gameplay/HintsModel.h"
#include "progression/gameplay/ui/GameplayHud.h"
#include "progression/gameplay/ui/HintsButton.h"

namespace Loomkit::Gameplay {

void GameplayModule::MapBindings() {
    injectionBinder->BindSingleton<GameplayModel>();
    injectionBinder->BindSingleton<HintsModel>();
    injectionBinder->BindSingleton<LoadGameplaySignal>();
    injectionBinder->BindSingleton<GameplayLoadedSignal>();
    injectionBinder->BindSingleton<StarsChangedSignal>();
    injectionBinder->BindSingleton<GameplayWonSignal>();
    injectionBinder->BindSingleton<ContinueGameplaySignal>();
    injectionBinder->BindSingleton<RestartGameplaySignal>();
    injectionBinder->BindSingleton<HintsCTARefreshSignal>();
    injectionBinder->BindSingleton<LoadingGameplaySignal>();
    BindSignalToCommand<ContinueGameplaySignal, ContinueGameplayCommand>();
    BindSignalToCommand<RestartGameplaySignal, RestartGameplayCommand>();
    BindSignalToCommand<LoadGameplaySignal, LoadGameplayCommand>();
    BindSignalToCommand<GameplayWonSignal, SaveLevelCompletedCommand>();
    BindSignalToCommand<HintActivatedSignal, DispatchLoomApiHintCommand>();
    BindSignalToCommand<HintDeactivatedSignal, DispatchLoomApiHintCommand>();
    BindSignalToCommand<ToggleHintSignal, ToggleHintCommand>();
    BindSignalToCommand<LoadingGameplaySignal, SetLoomApiCurrentSkinCommand>();
    // A new active skin replays the level in play in its scheme (the economy sits below the flow,
    // so the flow adds its restart to the economy's signal; the load names the new scheme itself).
    BindSignalToCommand<Economy::ActiveSkinChangedSignal, RestartGameplayCommand>();
    mediationBinder->Bind<GameplayView>().To<GameplayMediator>();
    mediationBinder->Bind<UI::RestartButton>().To<UI::RestartButtonMediator>();
    mediationBinder->Bind<UI::HintsButton>().To<UI::HintsButtonMediator>();
    mediationBinder->Bind<UI::GameplayUIView>().To<UI::GameplayUIMediator>();
    mediationBinder->Bind<UI::GameplayStarsView>().To<UI::GameplayStarsMediator>();
    mediationBinder->Bind<UI::LevelNumberView>().To<UI::LevelNumberMediator>();
    mediationBinder->Bind<UI::LevelCaptionView>().To<UI::LevelCaptionMediator>();
}

void GameplayModule::Initialize() {
    GetInstance<HintsModel>().Init();
    // The one model under its interface too, so the facade forwards stars and wins to it.
    GameplayModel& model = GetInstance<GameplayModel>();
    injectionBinder->BindValue<Api::IGameplayFlow>(model);
}

} // namespace Loomkit::Gameplay

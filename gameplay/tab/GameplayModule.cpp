/*
 * Registers the loaded-scene signal as a singleton, so its sender and the mediator share one
 * instance.
 */
#include "gameplay/tab/GameplayModule.h"

#include "gameplay/tab/GameplayView.h"

namespace Loomkit::Gameplay {

void GameplayModule::MapBindings() {
    injectionBinder->BindSingleton<GameplayLoadedSignal>();
    mediationBinder->Bind<GameplayView>().To<GameplayMediator>();
}

} // namespace Loomkit::Gameplay

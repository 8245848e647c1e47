/*
 * Wires the tab feature together: one shared model and its signals, mediators attached to the
 * views, and a command run by ShowTabSignal. The level pack signals are bound here only when
 * nothing has bound them yet, since the toggle mediators inject them.
 */
#include "framework/tabs/TabModule.h"

#include "framework/tabs/ShowTabCommand.h"
#include "framework/tabs/TabBackScope.h"
#include "framework/tabs/TabBar.h"
#include "framework/tabs/TabToggle.h"

namespace Loomkit::Tabs {

void TabModule::MapBindings() {
    injectionBinder->BindSingleton<TabModel>();
    injectionBinder->BindSingleton<ShowTabSignal>();
    injectionBinder->BindSingleton<TabShowingSignal>();
    injectionBinder->BindSingleton<TabShownSignal>();
    // The level pack screens bind their signals first when they are in the build.
    if (!injectionBinder->HasBinding<LevelPacks::ShowLevelPackSignal>())
        injectionBinder->BindSingleton<LevelPacks::ShowLevelPackSignal>();
    // Tested apart from the show signal, so either one can already be bound without the other.
    if (!injectionBinder->HasBinding<LevelPacks::HideLevelPackSignal>())
        injectionBinder->BindSingleton<LevelPacks::HideLevelPackSignal>();
    mediationBinder->Bind<TabToggle>().To<TabToggleMediator>().To<TabToggleBackMediator>();
    mediationBinder->Bind<TabBar>().To<TabBarMediator>();
    mediationBinder->Bind<TabBackScope>().To<TabBackScopeMediator>();
    commandBinder->Bind<ShowTabSignal>().To<ShowTabCommand>();
}

} // namespace Loomkit::Tabs

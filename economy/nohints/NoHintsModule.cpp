/*
 * Pairs the ad and market buttons of the no-hints window with the mediators that handle their
 * clicks.
 */
#include "economy/nohints/NoHintsModule.h"

#include "economy/nohints/NoHintsButtons.h"

namespace Loomkit::NoHints {

void NoHintsModule::MapBindings() {
    mediationBinder->Bind<WatchAdButton>().To<WatchAdButtonMediator>();
    mediationBinder->Bind<GoToMarketButton>().To<GoToMarketButtonMediator>();
}

} // namespace Loomkit::NoHints

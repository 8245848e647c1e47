/*
 * Registers the promotion's configuration, model and view mediators, then starts the model.
 * Initialize fetches the model that MapBindings bound and Init reads the configuration, so the
 * bindings must be in place first.
 */
#include "services/crosspromo/CrossPromoModule.h"

#include "framework/config/ConfigClasses.h"
#include "services/crosspromo/CrossPromoMediators.h"
#include "services/crosspromo/CrossPromoModel.h"

namespace Loomkit::CrossPromo {

void CrossPromoModule::MapBindings() {
    GetInstance<Config::ConfigClasses>().Register<CrossPromoConfig>("CrossPromoConfig");
    injectionBinder->BindSingleton<CrossPromoModel>();
    mediationBinder->Bind<CrossPromoPlacementView>().To<CrossPromoPlacementMediator>();
    mediationBinder->Bind<MarketCrossPromoPlacementView>().To<MarketCrossPromoPlacementMediator>();
}

void CrossPromoModule::Initialize() {
    GetInstance<CrossPromoModel>().Init();
}

} // namespace Loomkit::CrossPromo

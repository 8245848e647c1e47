#include "economy/marketplace/MarketplaceModule.h"

#include "economy/marketplace/MarketplaceViews.h"
#include "engine/scene/SceneManager.h"

namespace Loomkit::Marketplace {

void MarketplaceModule::MapBindings() {
    // The main scene's factory; a scene without the main interface has none (and no skins screen).
    if (auto* factory = Loom::SceneManager::FindObjectOfType<SkinShopItemButtonFactory>(true))
        injectionBinder->BindValue(*factory);
    BindSignalToCommand<ToggleSkinSignal, ToggleSkinCommand>();
    mediationBinder->Bind<FrameworkCamera>().To<FrameworkCameraMediator>();
    mediationBinder->Bind<SkinShopItemButton>().To<SkinShopItemButtonMediator>();
    mediationBinder->Bind<SkinsShopView>().To<SkinsShopMediator>();
}

} // namespace Loomkit::Marketplace

#include "framework/ads/AdsModule.h"

#include "engine/app/Application.h"
#include "framework/ads/AdsModel.h"
#include "framework/ads/AdsSignals.h"
#include "framework/ads/NullAdsProviderService.h"
#include "framework/ads/TryShowAdCommand.h"
#include "framework/config/ConfigClasses.h"
#include "framework/startup/AsyncLoader.h"

namespace Loomkit::Ads {

void AdsModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<AdsConfig>("AdsConfig");
    classes.Register<AdsProviderConfig>("AdsProviderConfig", Config::ConfigClasses::Need::Optional);
}

void AdsModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
    injectionBinder->BindSingleton<TryShowAdSignal>();
    injectionBinder->BindSingleton<AdShownSignal>();
    injectionBinder->BindSingleton<AdCompleteSignal>();
    injectionBinder->BindSingleton<IAdsModel, AdsModel>();
    injectionBinder->BindSingleton<IAdsProviderService, NullAdsProviderService>();
    BindSignalToCommand<TryShowAdSignal, TryShowAdCommand>();
    BindSignalToCommand<AdCompleteSignal, Startup::HideAsyncLoaderCommand>();
}

void AdsModule::Initialize() {
    // The model goes first so that it is already subscribed if the provider reports an ad's end
    // during its own Init.
    GetInstance<IAdsModel>().Init();
    GetInstance<IAdsProviderService>().Init();
    auto* tryShowAd = &GetInstance<TryShowAdSignal>();
    // Focus is not a rewarded placement, so TryShowAdCommand returns without showing anything. The
    // callback holds a plain pointer, so the signal must outlive this subscription.
    focusHandle = Loom::Application::FocusChanged().Add([tryShowAd](bool focused) {
        if (focused)
            tryShowAd->Dispatch(AdPlacement::Focus);
    });
}

} // namespace Loomkit::Ads

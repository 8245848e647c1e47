#include "services/deeplinks/DeepLinksModule.h"

#include "services/deeplinks/DeepLinksModel.h"
#include "services/deeplinks/LaunchLinkDeepLinksService.h"

namespace Loomkit::DeepLinks {

void DeepLinksModule::MapBindings() {
    injectionBinder->BindSingleton<DeepLinkCalledSignal>();
    injectionBinder->BindSingleton<DeepLinkInitializedSignal>();
    injectionBinder->BindSingleton<DeepLinksModel>();
    injectionBinder->BindSingleton<LaunchLinkDeepLinksService>();
}

void DeepLinksModule::Initialize() {
    auto& model = GetInstance<DeepLinksModel>();
    model.AddService(GetInstance<LaunchLinkDeepLinksService>());
    model.Initialize();
}

} // namespace Loomkit::DeepLinks

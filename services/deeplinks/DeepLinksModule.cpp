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
    // The service is made first, so the context destroys it after the model that listens to it.
    auto& service = GetInstance<LaunchLinkDeepLinksService>();
    auto& model = GetInstance<DeepLinksModel>();
    model.AddService(service);
    model.Initialize();
}

} // namespace Loomkit::DeepLinks

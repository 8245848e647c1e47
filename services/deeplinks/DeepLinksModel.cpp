/*
 * Turns service callbacks into signals and one stored origin. Services must be added before
 * Initialize, which starts them and then the settling wait. Reported links and the default go
 * through the same guarded save, so whichever comes first stays.
 */
#include "services/deeplinks/DeepLinksModel.h"

#include "framework/runtime/RoutineManager.h"

namespace Loomkit::DeepLinks {

DeepLinksModel::~DeepLinksModel() {
    // The routine uses this model's members after its wait, so it must not outlive the model.
    settleRoutine.Stop();
}

void DeepLinksModel::AddService(IDeepLinksService& service) {
    subscriptions.push_back(
        service.DeeplinkCallback.Add([this](const std::string& origin) { OnDeeplinkCallback(origin); }));
    services.push_back(&service);
}

void DeepLinksModel::Initialize() {
    for (IDeepLinksService* service : services)
        service->Initialize();
    settleRoutine = Runtime::RoutineManager::StartRoutine(SettleInstallOrigin());
}

Loom::Routine DeepLinksModel::SettleInstallOrigin() {
    co_await Loom::WaitForSeconds(WAIT_TIME_SEC);
    // Changes nothing if an origin is already stored. Otherwise the default is kept, and a link
    // arriving later cannot replace it.
    TrySaveInstallOrigin(DEFAULT_INSTALL_ORIGIN);
    deepLinkInitialized->Dispatch(installOrigin.Value().value_or(""));
}

void DeepLinksModel::OnDeeplinkCallback(const std::string& origin) {
    deepLinkCalled->Dispatch(origin);
    TrySaveInstallOrigin(origin);
}

void DeepLinksModel::TrySaveInstallOrigin(const std::string& origin) {
    const std::optional<std::string> stored = installOrigin.Value();
    if (!stored || stored->empty())
        installOrigin = origin;
}

} // namespace Loomkit::DeepLinks

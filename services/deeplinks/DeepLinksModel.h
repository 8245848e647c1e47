#pragma once

#include "engine/base/CallbackList.h"
#include "engine/routine/Routine.h"
#include "framework/context/Injector.h"
#include "framework/prefs/CustomPP.h"
#include "services/deeplinks/DeepLinksSignals.h"
#include "services/deeplinks/IDeepLinksService.h"

#include <string>
#include <vector>

namespace Loomkit::DeepLinks {

// Where the player came from: the first origin any deep link service reports becomes the install origin
// for good; every reported link is announced. Ten seconds after start the install origin is settled
// ("default" when none was ever reported) and announced.
class DeepLinksModel {
public:
    static constexpr float WAIT_TIME_SEC = 10.0f;
    static constexpr const char* DEFAULT_INSTALL_ORIGIN = "default";

    DeepLinkInitializedSignal* deepLinkInitialized = nullptr;
    DeepLinkCalledSignal* deepLinkCalled = nullptr;
    std::vector<IDeepLinksService*> services;
    Prefs::StringPP installOrigin{"DeepLinks.InstallOrigin"};

    void Inject(Context::Injector& inject) { inject(deepLinkInitialized)(deepLinkCalled); }

    DeepLinksModel() = default;
    DeepLinksModel(const DeepLinksModel&) = delete;
    DeepLinksModel& operator=(const DeepLinksModel&) = delete;
    ~DeepLinksModel();

    // The service must outlive the model.
    void AddService(IDeepLinksService& service);
    void Initialize();
    void OnDeeplinkCallback(const std::string& origin);
    // Stores the origin only while none (or an empty one) is stored.
    void TrySaveInstallOrigin(const std::string& origin);

private:
    Loom::Routine SettleInstallOrigin();

    std::vector<Loom::Connection> subscriptions;
    Loom::RoutineHandle settleRoutine;
};

} // namespace Loomkit::DeepLinks

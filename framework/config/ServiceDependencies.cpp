#include "framework/config/ServiceDependencies.h"

#include "engine/base/Log.h"
#include "framework/config/RemoteSettings.h"
#include "framework/config/UrlFetch.h"

#include <atomic>
#include <thread>

namespace Loomkit::Config {

namespace {
struct State {
    std::atomic<ServiceDependencies::Status> status{ServiceDependencies::Status::Available};
    std::atomic<bool> completed{false};
    bool initialized = false; // main thread: the completion was seen and reported
    std::thread check;
    ~State() {
        if (check.joinable())
            check.join();
    }
};
State& Shared() {
    static State state;
    return state;
}

ServiceDependencies::Status Evaluate(const std::string& url) {
    if (url.empty())
        return ServiceDependencies::Status::NoRemoteUrl;
    if (!EnsureCurl())
        return ServiceDependencies::Status::TransportUnavailable;
    if (!CurlSupportsUrl(url))
        return ServiceDependencies::Status::UnsupportedUrl;
    return ServiceDependencies::Status::Available;
}

// Turns a completed check into the main thread's state, reporting a failure once. No URL set is
// how a player's copy runs, not a failure: the status line of Check() says it.
void Collect(State& state) {
    if (state.initialized || !state.completed.load())
        return;
    if (state.check.joinable())
        state.check.join();
    state.initialized = true;
    const auto status = state.status.load();
    if (status != ServiceDependencies::Status::Available && status != ServiceDependencies::Status::NoRemoteUrl)
        Loom::Log::Error(std::string("[Config] Not all remote service dependencies were resolved: ") +
                         ServiceDependencies::ToString(status));
}
} // namespace

bool ServiceDependencies::Check() {
    State& state = Shared();
    Collect(state);
    if (!state.initialized && !state.check.joinable()) {
        state.check = std::thread([&state, url = RemoteSettings::Url()] {
            state.status.store(Evaluate(url));
            state.completed.store(true);
        });
    }
    // Until the check has completed the status is only the initial "available": nothing to report yet.
    const Status status = state.status.load();
    if (state.initialized)
        Loom::Log::Info(std::string("[Config] Remote service dependencies: ") + ToString(status));
    return status == Status::Available;
}

bool ServiceDependencies::Initialized() {
    Collect(Shared());
    return Shared().initialized;
}

ServiceDependencies::Status ServiceDependencies::CurrentStatus() {
    return Shared().status.load();
}

const char* ServiceDependencies::ToString(Status status) {
    switch (status) {
    case Status::Available:
        return "available";
    case Status::NoRemoteUrl:
        return "unavailable: no remote configuration URL";
    case Status::UnsupportedUrl:
        return "unavailable: unsupported remote configuration URL";
    case Status::TransportUnavailable:
        return "unavailable: libcurl could not start";
    }
    return "unknown";
}

void ServiceDependencies::Reset() {
    State& state = Shared();
    if (state.check.joinable())
        state.check.join();
    state.completed.store(false);
    state.initialized = false;
    state.status.store(Status::Available);
}

} // namespace Loomkit::Config

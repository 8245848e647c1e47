#include "framework/config/ServiceDependencies.h"

#include "engine/base/Log.h"
#include "framework/config/RemoteSettings.h"
#include "framework/net/UrlFetch.h"

#include <atomic>
#include <cstdio>
#include <memory>
#include <thread>

namespace Loomkit::Config {

namespace {
// What the checking thread writes. Shared with the thread, so a check given up on may finish
// (or never finish) after the main thread has let go of it.
struct Result {
    std::atomic<ServiceDependencies::Status> status{ServiceDependencies::Status::Available};
    std::atomic<bool> completed{false};
};

struct State {
    ServiceDependencies::Status status = ServiceDependencies::Status::Available; // main thread
    bool initialized = false; // main thread: the completion was seen and reported
    std::shared_ptr<Result> result;
    ServiceDependencies::Evaluator evaluator;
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
    if (!Net::EnsureCurl())
        return ServiceDependencies::Status::TransportUnavailable;
    if (!Net::CurlSupportsUrl(url))
        return ServiceDependencies::Status::UnsupportedUrl;
    return ServiceDependencies::Status::Available;
}

void ReportFailure(ServiceDependencies::Status status) {
    if (status != ServiceDependencies::Status::Available && status != ServiceDependencies::Status::NoRemoteUrl)
        Loom::Log::Error(std::string("[Config] Not all remote service dependencies were resolved: ") +
                         ServiceDependencies::ToString(status));
}

// Turns a completed check into the main thread's state, reporting a failure once. No URL set is
// how a player's copy runs, not a failure: the status line of Check() says it.
void Collect(State& state) {
    if (state.initialized || !state.result || !state.result->completed.load())
        return;
    if (state.check.joinable())
        state.check.join();
    state.initialized = true;
    state.status = state.result->status.load();
    state.result.reset();
    ReportFailure(state.status);
}
} // namespace

bool ServiceDependencies::Check() {
    State& state = Shared();
    Collect(state);
    if (!state.initialized && !state.result) {
        state.result = std::make_shared<Result>();
        std::string url = RemoteSettings::Url();
        if (url.empty() && !state.evaluator) {
            // Nothing to look at: settled at once, so start-up does not wait a frame for a thread.
            state.result->status.store(Status::NoRemoteUrl);
            state.result->completed.store(true);
            Collect(state);
        } else {
            Evaluator evaluate = state.evaluator ? state.evaluator : Evaluator(Evaluate);
            state.check = std::thread([result = state.result, evaluate = std::move(evaluate), url = std::move(url)] {
                result->status.store(evaluate(url));
                result->completed.store(true);
            });
        }
    }
    // Until the check has completed the status is only the initial "available": nothing to report yet.
    if (state.initialized)
        Loom::Log::Info(std::string("[Config] Remote service dependencies: ") + ToString(state.status));
    return state.status == Status::Available;
}

bool ServiceDependencies::Initialized() {
    Collect(Shared());
    return Shared().initialized;
}

ServiceDependencies::Status ServiceDependencies::CurrentStatus() {
    return Shared().status;
}

void ServiceDependencies::TimeOut(float waitedSeconds) {
    State& state = Shared();
    Collect(state);
    if (state.initialized || !state.result)
        return;
    // The thread keeps its own reference to what it writes; nothing of it is waited for again.
    if (state.check.joinable())
        state.check.detach();
    state.result.reset();
    state.initialized = true;
    state.status = Status::TimedOut;
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", waitedSeconds);
    Loom::Log::Error(std::string("[Config] The remote service dependency check did not complete within ") + seconds +
                     " s; starting with the local configuration only");
}

void ServiceDependencies::SetEvaluator(Evaluator evaluator) {
    Shared().evaluator = std::move(evaluator);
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
    case Status::TimedOut:
        return "unavailable: the check did not complete in time";
    }
    return "unknown";
}

void ServiceDependencies::Reset() {
    State& state = Shared();
    if (state.check.joinable())
        state.check.join();
    state.result.reset();
    state.initialized = false;
    state.status = Status::Available;
}

} // namespace Loomkit::Config

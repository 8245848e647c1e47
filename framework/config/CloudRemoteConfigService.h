#pragma once

#include "engine/routine/Routine.h"
#include "framework/config/IRemoteConfigService.h"
#include "framework/net/UrlFetch.h"

#include <chrono>
#include <optional>
#include <string>

namespace Loomkit::Config {

// Remote values from one JSON document, fetched over HTTP(S) (or from a file) with libcurl:
// an object mapping each configID to that config's JSON value. Fetches run on a worker thread;
// their results are taken and applied on the main thread only.
class CloudRemoteConfigService final : public IRemoteConfigService {
public:
#ifdef NDEBUG
    static constexpr float FETCH_DELAY = 300.0f;
#else
    static constexpr float FETCH_DELAY = 10.0f; // development builds
#endif

    // The document's URL; RemoteSettings::Url() unless changed before Init.
    std::string url;
    float fetchDelay = FETCH_DELAY;
    // The shortest real time between the starts of two fetches, in seconds: a start that comes
    // sooner is skipped. Init sets it to 5 s in development builds; 0 means no limit.
    float minimumFetchInterval = 0.0f;

    CloudRemoteConfigService();
    ~CloudRemoteConfigService() override;

    // Starts the fetch loop (a fetch now and every fetchDelay seconds, not waiting for the
    // previous one) and the per-frame delivery of finished fetches, on the shared routine runner.
    void Init() override;
    void TryApplyRemote(AbstractConfig* config) override;

    // Main-thread steps of the loops, callable directly.
    // Starts a fetch unless one is running, no URL is set, or the previous one started less than
    // minimumFetchInterval ago. Reports whether a fetch was started.
    bool StartFetch();
    // Takes a finished fetch: logs it, activates the document when it differs from the active
    // one and then invokes OnChanged. Reports whether new values were activated.
    bool DeliverFetched();
    bool FetchInFlight() const {
        return fetch.InFlight();
    }
    const OrderedJson& ActiveValues() const {
        return active;
    }

private:
    Loom::Routine FetchLoop();
    Loom::Routine DeliveryLoop();

    Net::BackgroundFetch fetch;
    OrderedJson active = OrderedJson::object();
    Loom::RoutineHandle fetchLoop;
    Loom::RoutineHandle deliveryLoop;
    std::optional<std::chrono::steady_clock::time_point> lastFetchStart;
};

} // namespace Loomkit::Config

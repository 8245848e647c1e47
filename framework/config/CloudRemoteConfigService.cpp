/*
 * Keeps the last accepted remote document in memory and copies its values into configs on request.
 * One routine starts fetches at intervals, while another looks for a finished result each frame,
 * so neither waits for the other. A failed, malformed or non-object result is logged and dropped,
 * leaving the previous values active.
 */
#include "framework/config/CloudRemoteConfigService.h"

#include "engine/base/JsonInput.h"
#include "engine/base/Log.h"
#include "framework/config/RemoteSettings.h"
#include "framework/runtime/RoutineManager.h"

namespace Loomkit::Config {

CloudRemoteConfigService::CloudRemoteConfigService() : url(RemoteSettings::Url()) {}

CloudRemoteConfigService::~CloudRemoteConfigService() {
    // Both routines use this object's members, so they are stopped before those members are
    // destroyed.
    fetchLoop.Stop();
    deliveryLoop.Stop();
}

void CloudRemoteConfigService::Init() {
#ifndef NDEBUG
    // Replaces any interval set before Init. A direct StartFetch 3 s after the last start is then
    // skipped, while the loop's own at 10 s passes.
    minimumFetchInterval = 5.0f;
#endif
    fetchLoop = Runtime::RoutineManager::StartRoutine(FetchLoop());
    deliveryLoop = Runtime::RoutineManager::StartRoutine(DeliveryLoop());
}

Loom::Routine CloudRemoteConfigService::FetchLoop() {
    for (;;) {
        StartFetch();
        co_await Loom::WaitForSeconds(fetchDelay);
    }
}

Loom::Routine CloudRemoteConfigService::DeliveryLoop() {
    for (;;) {
        DeliverFetched();
        co_await Loom::NextFrame();
    }
}

bool CloudRemoteConfigService::StartFetch() {
    if (url.empty())
        return false;
    const auto now = std::chrono::steady_clock::now();
    if (lastFetchStart && now - *lastFetchStart < std::chrono::duration<float>(minimumFetchInterval))
        return false;
    if (!fetch.Start(url))
        return false;
    // Recorded only after a successful start, so a refused one does not delay the next attempt.
    lastFetchStart = now;
    return true;
}

bool CloudRemoteConfigService::DeliverFetched() {
    std::optional<Net::FetchResult> result = fetch.TakeResult();
    if (!result)
        return false;
    if (!result->ok) {
        Loom::Log::Warning("[Config] Remote config fetch failed: " + result->error);
        return false;
    }
    OrderedJson document;
    try {
        document = Loom::JsonInput::Parse(result->body, url, Net::MAX_DOCUMENT_BYTES);
    } catch (const Loom::JsonInputError& error) {
        Loom::Log::Warning(std::string("[Config] Remote config document refused: ") + error.what());
        return false;
    }
    if (!document.is_object()) {
        Loom::Log::Warning("[Config] Remote config document is not a JSON object");
        return false;
    }
    Loom::Log::Info("[Config] Remote configs fetched.");
    if (document == active)
        return false;
    // Stored before the dispatch, so listeners that call TryApplyRemote read the new values.
    active = std::move(document);
    OnChanged.Dispatch();
    return true;
}

void CloudRemoteConfigService::TryApplyRemote(AbstractConfig* config) {
    if (!config || !config->isRemote)
        return;
    auto found = active.find(config->configID);
    if (found == active.end())
        return; // no remote value for this key
    try {
        // A value may also be given as JSON text inside a string.
        config->ApplyJson(found->is_string() ? found->get<std::string>() : found->dump());
    } catch (const std::invalid_argument& error) {
        // ApplyJson has already restored the old values, so a bad entry costs only this config its
        // update.
        Loom::Log::Warning(std::string("[Config] ") + error.what());
    }
}

} // namespace Loomkit::Config

#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace Loomkit::Config {

struct FetchResult {
    bool ok = false;
    std::string body;
    std::string error;
};

// Makes libcurl usable once per process; false when it cannot start.
bool EnsureCurl();
// Whether libcurl can fetch URLs of this scheme (http, https, file).
bool CurlSupportsUrl(const std::string& url);

// Fetches a URL (http, https or file) with libcurl, blocking; an HTTP status of 400 or more is
// a failure.
FetchResult FetchUrl(const std::string& url);

// One fetch at a time on a worker thread; the result is taken on the main thread.
class BackgroundFetch {
public:
    BackgroundFetch() = default;
    BackgroundFetch(const BackgroundFetch&) = delete;
    BackgroundFetch& operator=(const BackgroundFetch&) = delete;
    ~BackgroundFetch();

    // Starts a fetch unless one is still running; reports whether it started one.
    bool Start(std::string url);
    bool InFlight() const { return worker.joinable(); }
    // The result of the finished fetch, once; nullopt while it runs or when none was started.
    std::optional<FetchResult> TakeResult();

private:
    std::thread worker;
    std::mutex mutex;
    std::optional<FetchResult> finished;
};

} // namespace Loomkit::Config

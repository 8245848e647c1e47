#pragma once

#include <cstddef>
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

// Remote documents are small; anything larger is refused rather than held in memory.
inline constexpr std::size_t MAX_DOCUMENT_BYTES = 4 * 1024 * 1024;

// Fetches a URL (http, https or file) with libcurl, blocking; an HTTP status of 400 or more, or
// a body over `maxBytes`, is a failure.
FetchResult FetchUrl(const std::string& url, std::size_t maxBytes = MAX_DOCUMENT_BYTES);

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

#pragma once

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

namespace Loomkit::Net {

struct FetchResult {
    bool ok = false;
    std::string body;
    std::string error;
    // The answer's Content-Type header (empty for a file or when the server sent none).
    std::string contentType;
};

// Makes libcurl usable once per process; false when it cannot start.
bool EnsureCurl();
// Whether libcurl can fetch URLs of this scheme (http, https, file).
bool CurlSupportsUrl(const std::string& url);

// Remote documents are small; anything larger is refused rather than held in memory.
inline constexpr std::size_t MAX_DOCUMENT_BYTES = 4 * 1024 * 1024;

struct FetchOptions {
    // A body over this many bytes is a failure (the transfer stops as soon as it is passed).
    std::size_t maxBytes = MAX_DOCUMENT_BYTES;
    long connectTimeoutSeconds = 5;
    // The whole transfer, redirects included.
    long timeoutSeconds = 20;
    long maxRedirects = 5;
    // When set (from any thread), the transfer gives up within a few milliseconds.
    const std::atomic<bool>* cancel = nullptr;
};

// Fetches a URL (http, https or file) with libcurl, blocking; an HTTP status of 400 or more, a
// body over the limit, a transfer over its time or a cancelled one is a failure. Redirects are
// followed to http and https only.
FetchResult FetchUrl(const std::string& url, const FetchOptions& options = {});
FetchResult FetchUrl(const std::string& url, std::size_t maxBytes);

// One fetch at a time on a worker thread; the result is taken on the main thread. Going (the
// program quitting) gives up a fetch still running at once instead of waiting for its time limit.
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
    // Makes a running fetch give up within a few milliseconds (its result says "cancelled").
    void Cancel() { cancel = true; }

private:
    std::atomic<bool> cancel{false};
    std::thread worker;
    std::mutex mutex;
    std::optional<FetchResult> finished;
};

} // namespace Loomkit::Net

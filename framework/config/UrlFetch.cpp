/*
 * Downloads one document into memory with libcurl, either directly or on a worker thread. FetchUrl
 * blocks until the transfer ends and puts curl failures into the result's error text.
 * BackgroundFetch runs it on one thread at a time: the worker leaves its result under the mutex,
 * and TakeResult collects it and joins the thread, which makes the next Start possible.
 */
#include "framework/config/UrlFetch.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <curl/curl.h>

namespace Loomkit::Config {

// The static runs the global start once, even with several threads calling; a failure is
// remembered and not retried.
bool EnsureCurl() {
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return started;
}

bool CurlSupportsUrl(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return false;
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    for (const char* const* protocol = info->protocols; protocol && *protocol; ++protocol)
        if (scheme == *protocol)
            return true;
    return false;
}

namespace {
struct Sink {
    std::string* body;
    std::size_t maxBytes;
    bool tooLarge = false;
};
// libcurl calls this for each piece received. With maxBytes 100, 90 bytes held and a piece of 20,
// the sum 110 is over the limit: nothing is appended, and the flag tells FetchUrl which error to
// report.
std::size_t Append(char* data, std::size_t size, std::size_t count, void* out) {
    auto* sink = static_cast<Sink*>(out);
    if (sink->body->size() + size * count > sink->maxBytes) {
        sink->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    sink->body->append(data, size * count);
    return size * count;
}
} // namespace

FetchResult FetchUrl(const std::string& url, std::size_t maxBytes) {
    FetchResult result;
    if (!EnsureCurl()) {
        result.error = "libcurl could not start";
        return result;
    }
    CURL* curl = curl_easy_init();
    if (!curl) {
        result.error = "libcurl could not make a request";
        return result;
    }
    char message[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    // "file" is left out here, so an HTTP redirect cannot lead to a local file.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    // HTTP statuses from 400 up become errors instead of delivering the error page as the body.
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    // Signals concern the whole process, and this also runs on worker threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, 5L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    Sink sink{&result.body, maxBytes};
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    if (code != CURLE_OK) {
        // The size flag comes first, since curl itself would only report a write error. The buffer
        // stays empty when curl has no detail to give.
        result.error = sink.tooLarge          ? "document larger than " + std::to_string(maxBytes) + " bytes"
                       : std::strlen(message) ? message
                                              : curl_easy_strerror(code);
        result.body.clear();
        return result;
    }
    result.ok = true;
    return result;
}

// The worker writes to members, so it must end first; the 20 s transfer timeout bounds the wait.
BackgroundFetch::~BackgroundFetch() {
    if (worker.joinable())
        worker.join();
}

bool BackgroundFetch::Start(std::string url) {
    // The thread stays joinable after finishing until TakeResult joins it, so an uncollected
    // result is not overwritten.
    if (worker.joinable())
        return false;
    worker = std::thread([this, url = std::move(url)] {
        FetchResult result = FetchUrl(url);
        std::lock_guard lock(mutex);
        finished = std::move(result);
    });
    return true;
}

std::optional<FetchResult> BackgroundFetch::TakeResult() {
    std::optional<FetchResult> result;
    {
        std::lock_guard lock(mutex);
        // Emptied on taking, so each result is handed out once.
        result = std::exchange(finished, std::nullopt);
    }
    // The worker has stored its result and is about to end, so joining does not wait long.
    if (result && worker.joinable())
        worker.join();
    return result;
}

} // namespace Loomkit::Config

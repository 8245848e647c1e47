#include "framework/net/UrlFetch.h"

#include "engine/base/SharedLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <curl/curl.h>

namespace Loomkit::Net {

namespace {

// libcurl and the libraries it needs (TLS, Kerberos, LDAP, SSH and more: two dozen) are loaded
// when the first remote URL is looked at, not with the program: a run without a remote URL, as a
// player's copy runs, starts without them.
struct Curl {
    decltype(&curl_global_init) global_init = nullptr;
    decltype(&curl_version_info) version_info = nullptr;
    decltype(&curl_easy_init) easy_init = nullptr;
    decltype(&curl_easy_setopt) easy_setopt = nullptr;
    decltype(&curl_easy_perform) easy_perform = nullptr;
    decltype(&curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&curl_easy_strerror) easy_strerror = nullptr;
    decltype(&curl_easy_getinfo) easy_getinfo = nullptr;
};

// Loaded and started once per process (thread-safe: a function-local static); null when libcurl
// cannot be loaded or started.
const Curl* Library() {
    static const Curl* const library = []() -> const Curl* {
        static Loom::SharedLibrary handle("libcurl.so.4");
        static Curl curl;
        const bool found =
            handle.Find("curl_global_init", curl.global_init) && handle.Find("curl_version_info", curl.version_info) &&
            handle.Find("curl_easy_init", curl.easy_init) && handle.Find("curl_easy_setopt", curl.easy_setopt) &&
            handle.Find("curl_easy_perform", curl.easy_perform) &&
            handle.Find("curl_easy_cleanup", curl.easy_cleanup) &&
            handle.Find("curl_easy_strerror", curl.easy_strerror) &&
            handle.Find("curl_easy_getinfo", curl.easy_getinfo);
        if (!found || curl.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            return nullptr;
        return &curl;
    }();
    return library;
}

} // namespace

bool EnsureCurl() {
    return Library() != nullptr;
}

bool CurlSupportsUrl(const std::string& url) {
    const auto colon = url.find("://");
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    if (scheme != "http" && scheme != "https" && scheme != "file")
        return false;
    const Curl* curl = Library();
    if (!curl)
        return false;
    const curl_version_info_data* info = curl->version_info(CURLVERSION_NOW);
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
std::size_t Append(char* data, std::size_t size, std::size_t count, void* out) {
    auto* sink = static_cast<Sink*>(out);
    if (sink->body->size() + size * count > sink->maxBytes) {
        sink->tooLarge = true;
        return 0; // makes libcurl stop with a write error
    }
    sink->body->append(data, size * count);
    return size * count;
}
// Asked by libcurl every few milliseconds while a transfer runs; non-zero stops it.
int Progress(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* flag = static_cast<const std::atomic<bool>*>(cancel);
    return flag != nullptr && flag->load() ? 1 : 0;
}
} // namespace

FetchResult FetchUrl(const std::string& url, std::size_t maxBytes) {
    FetchOptions options;
    options.maxBytes = maxBytes;
    return FetchUrl(url, options);
}

FetchResult FetchUrl(const std::string& url, const FetchOptions& options) {
    const std::size_t maxBytes = options.maxBytes;
    FetchResult result;
    const Curl* library = Library();
    if (!library) {
        result.error = "libcurl could not start";
        return result;
    }
    const Curl& c = *library;
    CURL* curl = c.easy_init();
    if (!curl) {
        result.error = "libcurl could not make a request";
        return result;
    }
    char message[CURL_ERROR_SIZE] = {};
    c.easy_setopt(curl, CURLOPT_URL, url.c_str());
    c.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https,file");
    c.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    c.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    c.easy_setopt(curl, CURLOPT_MAXREDIRS, options.maxRedirects);
    c.easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    c.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    c.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, options.connectTimeoutSeconds);
    c.easy_setopt(curl, CURLOPT_TIMEOUT, options.timeoutSeconds);
    if (options.cancel != nullptr) {
        c.easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, Progress);
        c.easy_setopt(curl, CURLOPT_XFERINFODATA, options.cancel);
        c.easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    }
    c.easy_setopt(curl, CURLOPT_ERRORBUFFER, message);
    c.easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    Sink sink{&result.body, maxBytes};
    c.easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    const CURLcode code = c.easy_perform(curl);
    char* contentType = nullptr;
    if (c.easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &contentType) == CURLE_OK && contentType != nullptr)
        result.contentType = contentType;
    c.easy_cleanup(curl);
    if (code != CURLE_OK) {
        result.error = sink.tooLarge ? "document larger than " + std::to_string(maxBytes) + " bytes"
                       : code == CURLE_ABORTED_BY_CALLBACK ? "cancelled"
                       : std::strlen(message)              ? message
                                                           : c.easy_strerror(code);
        result.body.clear();
        return result;
    }
    result.ok = true;
    return result;
}

BackgroundFetch::~BackgroundFetch() {
    Cancel();
    if (worker.joinable())
        worker.join();
}

bool BackgroundFetch::Start(std::string url) {
    if (worker.joinable())
        return false;
    cancel = false;
    worker = std::thread([this, url = std::move(url)] {
        FetchOptions options;
        options.cancel = &cancel;
        FetchResult result = FetchUrl(url, options);
        std::lock_guard lock(mutex);
        finished = std::move(result);
    });
    return true;
}

std::optional<FetchResult> BackgroundFetch::TakeResult() {
    std::optional<FetchResult> result;
    {
        std::lock_guard lock(mutex);
        result = std::exchange(finished, std::nullopt);
    }
    // The worker has stored its result and is about to end, so joining does not wait long.
    if (result && worker.joinable())
        worker.join();
    return result;
}

} // namespace Loomkit::Net

/*
 * Gives each picture url one shared entry that loads it once, from the cache folder or by
 * download, and answers its requesters through callbacks. Load joins or creates the entry;
 * StartJob hands work to a downloader, and a routine polls once per frame for finished jobs and
 * passes each to its entry's Finish. The key-value store remembers which file holds which url, so
 * a later run can skip the download. One static registry holds the entries, the downloader and the
 * count of jobs under way. A picture or failure already known is reported before Load returns.
 */
#include "framework/imagecache/ImageCache.h"

#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "engine/store/KeyValueStore.h"
#include "framework/imagecache/ImageCacheUtils.h"
#include "framework/runtime/RoutineManager.h"

#include <algorithm>
#include <cctype>
#include <random>
#include <system_error>

namespace Loomkit::Utils::Structures {

namespace {

// Everything of the image cache that lives for the run.
struct Registry {
    // One entry per url, kept after its load ends so that later requests find the picture or the
    // failure; entries leave only through Reset.
    std::map<std::string, std::unique_ptr<ImageCache>> imageCaches;
    std::filesystem::path dataFolder;
    // Handed to the downloader when it is constructed, so changed limits need a new downloader.
    ImageLimits limits;
    std::unique_ptr<ImageDownloader> downloader;
    // Jobs started and not yet handed out (main thread).
    std::size_t inFlight = 0;
    Loom::RoutineHandle delivery;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

// Each pass hands out what has finished, then waits a frame. The count is read again after
// delivery, so a download started by a callback or by Finish keeps the loop going.
Loom::Routine DeliveryLoop() {
    // Runs while loads are under way; the next load starts it again.
    while (TheRegistry().inFlight > 0) {
        ImageCache::DeliverFinished();
        co_await Loom::NextFrame();
    }
}

void StartJob(ImageJob job) {
    Registry& registry = TheRegistry();
    if (!registry.downloader)
        registry.downloader = std::make_unique<ImageDownloader>(ImageCache::Utils::Directory(), registry.limits);
    registry.downloader->Start(std::move(job));
    // Counted before the routine is started, because the loop ends at once when it finds zero.
    ++registry.inFlight;
    if (!registry.delivery.IsRunning())
        registry.delivery = Runtime::RoutineManager::StartRoutine(DeliveryLoop());
}

} // namespace

void ImageCache::Load(const std::string& url, SuccessCallback onSuccess, ErrorCallback onError) {
    auto& caches = TheRegistry().imageCaches;
    const auto found = caches.find(url);
    if (found != caches.end()) {
        // Joins the existing entry whatever its state: a load under way answers later, a finished
        // one answers inside this call.
        found->second->Register(std::move(onSuccess), std::move(onError));
        return;
    }
    ImageCache* cache = caches.emplace(url, std::unique_ptr<ImageCache>(new ImageCache(url))).first->second.get();
    if (url.empty()) {
        // Nothing can ever answer: the requesters wait for ever.
        Loom::Log::Error("[Utils] Image url cannot be empty.");
        return;
    }
    // Registered before the load starts, so a url refused in StartLoad reaches this requester's
    // error callback before Load returns.
    cache->Register(std::move(onSuccess), std::move(onError));
    cache->StartLoad();
}

ImageCache::ImageCache(std::string url) : url(std::move(url)) {}

void ImageCache::Register(SuccessCallback onSuccess, ErrorCallback onError) {
    if (url.empty())
        return;
    if (onSuccess)
        OnSuccess.push_back(std::move(onSuccess));
    if (onError)
        OnError.push_back(std::move(onError));
    // The callbacks were queued just above, so reporting drains them through the same path as a
    // load that finishes later. With neither flag set they wait for Finish.
    if (image)
        ReportSuccess();
    else if (failed)
        ReportError();
}

void ImageCache::StartLoad() {
    if (image) {
        ReportSuccess();
        return;
    }
    if (!Utils::IsFetchable(url)) {
        Loom::Log::Error("[Utils] Error downloading image from: '" + url +
                         "'. Error: only http, https and file addresses are fetched.");
        failed = true;
        ReportError();
        return;
    }
    // Checked before GetPath, which would otherwise build a bare file name relative to the working
    // directory.
    if (Utils::Directory().empty()) {
        Loom::Log::Error("[Utils] Error downloading image from: '" + url + "'. Error: no data folder to cache it in.");
        failed = true;
        ReportError();
        return;
    }
    // Kept in the entry because GetPath draws a new random name on each call for a url that is not
    // cached yet.
    path = Utils::GetPath(url);
    localURL = "file://" + path;
    if (Utils::IsCached(url)) {
        std::error_code code;
        if (std::filesystem::is_regular_file(path, code)) {
            Loom::Log::Info("[Utils] Loading texture from path: '" + localURL + "'.");
            loading = true;
            StartJob({url, path, true, false});
            return;
        }
        // The file has gone (cleared by the player, or dropped to keep the folder small): forgotten
        // and downloaded again.
        Utils::SetCachedPath(url, "");
        // With the stored path forgotten, this gives a fresh name instead of the missing file's.
        path = Utils::GetPath(url);
        localURL = "file://" + path;
    }
    Download();
}

void ImageCache::Download() {
    Loom::Log::Info("[Utils] Downloading texture for url: '" + url + "'.");
    loading = true;
    StartJob({url, path, false, true});
}

bool ImageCache::DeliverFinished() {
    Registry& registry = TheRegistry();
    if (!registry.downloader)
        return false;
    std::vector<ImageJobResult> results = registry.downloader->TakeFinished();
    for (ImageJobResult& result : results) {
        // Lowered before Finish, which may start a replacement download: with one job under way
        // the count goes 1, 0, 1, and the delivery loop carries on.
        --registry.inFlight;
        const auto found = registry.imageCaches.find(result.job.url);
        // A result whose entry is no longer in the map is dropped.
        if (found != registry.imageCaches.end())
            found->second->Finish(std::move(result));
    }
    return !results.empty();
}

void ImageCache::Finish(ImageJobResult result) {
    loading = false;
    // Only a job that read a stored file gets this second try; a failed download goes on to the
    // error below, so the retry cannot repeat itself.
    if (!result.ok && result.job.fromFile) {
        // A stored file that cannot be used any more: dropped, and the picture downloaded again.
        Loom::Log::Warning("[Utils] Cached image for url: '" + url + "' at path: '" + path +
                           "' cannot be used: " + result.error + "; downloading it again.");
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
        Utils::SetCachedPath(url, "");
        path = Utils::GetPath(url);
        localURL = "file://" + path;
        Download();
        return;
    }
    if (!result.ok) {
        // The message ends with one full stop, whether or not the reason brings its own.
        std::string reason = result.error;
        while (!reason.empty() && reason.back() == '.')
            reason.pop_back();
        Loom::Log::Error("[Utils] Error downloading image from: '" + url + "'. Error: " + reason + ".");
        // Nothing clears this flag, so later requests for the url get the error at once, with no
        // new download, until Reset removes the entry.
        failed = true;
        ReportError();
        return;
    }
    image = Utils::GetImage(std::move(result.pixels));
    if (result.job.fromFile) {
        // Kept as recently used, so keeping the folder small drops it last.
        std::error_code ignored;
        std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now(), ignored);
    } else if (result.saved) {
        Loom::Log::Info("[Utils] Saving downloaded texture to cache for url: '" + url + "' at path: '" + path + "'.");
        Utils::SetCachedPath(url, path);
    } else {
        // Failing to save is no failure for the requesters: they still get the picture, but no
        // path is stored.
        Loom::Log::Warning("[Utils] Downloaded texture for url: '" + url + "' not cached: " + result.saveError);
    }
    ReportSuccess();
}

void ImageCache::ReportSuccess() {
    // Cleared before they run, so a requester asking again from its callback is answered once more.
    std::vector<SuccessCallback> callbacks = std::exchange(OnSuccess, {});
    // A requester hears one outcome only, so the callbacks for the other are dropped.
    OnError.clear();
    const CachedImage shown = image;
    for (const SuccessCallback& callback : callbacks)
        callback(shown);
}

void ImageCache::ReportError() {
    std::vector<ErrorCallback> callbacks = std::exchange(OnError, {});
    OnSuccess.clear();
    for (const ErrorCallback& callback : callbacks)
        callback();
}

std::size_t ImageCache::Pending() {
    return TheRegistry().inFlight;
}

// Waiting requesters are dropped without a call. The data folder, the limits, the stored paths and
// the files themselves stay.
void ImageCache::Reset() {
    Registry& registry = TheRegistry();
    registry.downloader.reset();
    registry.inFlight = 0;
    Runtime::RoutineManager::StopRoutine(registry.delivery);
    registry.delivery = {};
    registry.imageCaches.clear();
}

// Utils

void ImageCache::Utils::SetDataFolder(const std::filesystem::path& dataFolder) {
    Registry& registry = TheRegistry();
    if (registry.dataFolder != dataFolder)
        registry.downloader.reset();
    registry.dataFolder = dataFolder;
}

std::filesystem::path ImageCache::Utils::Directory() {
    const std::filesystem::path& set = TheRegistry().dataFolder;
    const std::filesystem::path& data = set.empty() ? Loom::RunFolders::Data() : set;
    // The empty last part adds a trailing separator, so parent_path of the result is the cache
    // folder itself; GetCachedPath relies on that.
    return data.empty() ? std::filesystem::path() : data / "imageCache" / "";
}

void ImageCache::Utils::SetLimits(const ImageLimits& limits) {
    Registry& registry = TheRegistry();
    registry.limits = limits;
    registry.downloader.reset();
}

const ImageLimits& ImageCache::Utils::Limits() {
    return TheRegistry().limits;
}

// Takes the last path segment without query or fragment, filters it and puts a random number in
// front. With 17 drawn, "a/b/..my pic..png?v=2" gives "17mypic.png"; a url ending in a slash gives
// "17image". The leading digit also keeps the name from starting with a dot, which GetCachedPath
// refuses.
std::string ImageCache::Utils::GenerateName(const std::string& url) {
    std::string segment = url.substr(0, url.find_first_of("?#"));
    segment = segment.substr(segment.find_last_of('/') == std::string::npos ? 0 : segment.find_last_of('/') + 1);
    std::string safe;
    for (const char c : segment) {
        const bool allowed = std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.';
        const bool dotAfterDot = c == '.' && (safe.empty() || safe.back() == '.');
        if (allowed && !dotAfterDot && safe.size() < 64)
            safe += c;
    }
    // Not the shared random source: file names must not change the boards a seed gives.
    static std::mt19937 random{std::random_device{}()};
    return std::to_string(std::uniform_int_distribution<int>(0, 2147483646)(random)) + (safe.empty() ? "image" : safe);
}

std::string ImageCache::Utils::GetPath(const std::string& url) {
    const std::filesystem::path directory = Directory();
    std::error_code ignored;
    std::filesystem::create_directories(directory, ignored);
    if (IsCached(url))
        return GetCachedPath(url);
    return (directory / GenerateName(url)).string();
}

bool ImageCache::Utils::IsCached(const std::string& url) {
    return !GetCachedPath(url).empty();
}

// Returns an empty string for no usable entry, which is also how SetCachedPath with an empty path
// makes a url forgotten. It does not check that the file exists; StartLoad does.
std::string ImageCache::Utils::GetCachedPath(const std::string& url) {
    if (url.empty() || !Loom::KeyValueStore::HasShared())
        return {};
    const std::string stored = Loom::KeyValueStore::Shared().FindString(url).value_or("");
    if (stored.empty())
        return {};
    // Only a file directly in the cache folder is trusted: the store is outside input too.
    const std::filesystem::path file = std::filesystem::path(stored).lexically_normal();
    const std::filesystem::path directory = Directory();
    // Compared after normalising: with the folder "/d/imageCache/", a stored
    // "/d/imageCache/../x.png" becomes "/d/x.png", whose parent is "/d", and is refused.
    if (directory.empty() || file.parent_path() != directory.lexically_normal().parent_path() || !file.has_filename() ||
        file.filename().string().front() == '.')
        return {};
    return stored;
}

// Without a shared store this does nothing, and IsCached then answers no for every url.
void ImageCache::Utils::SetCachedPath(const std::string& url, const std::string& path) {
    if (Loom::KeyValueStore::HasShared())
        Loom::KeyValueStore::Shared().SetString(url, path);
}

CachedImage ImageCache::Utils::GetImage(Loom::PixelImage pixels) {
    return std::make_shared<Loom::UiSprite>(std::move(pixels));
}

bool ImageCache::Utils::IsFetchable(const std::string& url) {
    // By the scheme alone: asking libcurl would load it on the main thread. The worker's fetch
    // still refuses what libcurl cannot do.
    const std::size_t colon = url.find("://");
    // Refuses text with no scheme, such as "pic.png", and an empty one, such as "://pic.png".
    if (colon == std::string::npos || colon == 0)
        return false;
    std::string scheme = url.substr(0, colon);
    // Schemes ignore case, so "HTTPS" passes as "https". Taking unsigned char matters, as tolower
    // is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme == "http" || scheme == "https" || scheme == "file";
}

} // namespace Loomkit::Utils::Structures

#pragma once

#include "engine/ui/UiSprite.h"
#include "framework/imagecache/ImageDownloader.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Loomkit::Utils::Structures {

using CachedImage = std::shared_ptr<Loom::UiSprite>;

// A remote picture (the artwork of another game, say), downloaded once into the data folder's
// "imageCache" folder, remembered in the store under its URL and read from that file in later runs.
// Within a run each URL is loaded at most once and every requester is answered from that load:
// exactly once, with the picture or with the error (a URL that failed answers later requests with
// the error at once; the next run tries again). Downloads and decoding run on a worker thread; their
// results are handed out on the main thread, once a frame. Main thread only.
//
//   ImageCache::Load(url, [this](const CachedImage& image) { view.image->sprite = image; },
//                    [] { /* keep the fallback */ });
class ImageCache {
public:
    class Utils;
    using SuccessCallback = std::function<void(const CachedImage&)>;
    using ErrorCallback = std::function<void()>;

    // Asks for the picture at `url`; the answer may come within the call (loaded before, or failed).
    static void Load(const std::string& url, SuccessCallback onSuccess, ErrorCallback onError);
    // Hands out the finished loads (the shared routine runner calls it every frame); reports whether
    // any was handed out.
    static bool DeliverFinished();
    // Loads still running.
    static std::size_t Pending();
    // Forgets every picture of this run and gives up the downloads under way (a new run, in tests).
    static void Reset();

    ImageCache(const ImageCache&) = delete;
    ImageCache& operator=(const ImageCache&) = delete;

    std::string url;
    std::string localURL;
    std::string path;
    std::vector<SuccessCallback> OnSuccess;
    std::vector<ErrorCallback> OnError;
    CachedImage image;

private:
    explicit ImageCache(std::string url);
    void Register(SuccessCallback onSuccess, ErrorCallback onError);
    void StartLoad();
    void Download();
    void Finish(ImageJobResult result);
    void ReportSuccess();
    void ReportError();

    bool failed = false;
    bool loading = false;
};

} // namespace Loomkit::Utils::Structures

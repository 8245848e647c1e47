#pragma once

#include "engine/render/PixelImage.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Loomkit::Utils::Structures {

// Limits of one picture: larger downloads and pictures are refused before they take memory.
struct ImageLimits {
    std::size_t maxBytes = 4u << 20;
    int maxSide = 4096;
    long timeoutSeconds = 15;
    long connectTimeoutSeconds = 5;
    // The cache folder's files together; the oldest go first once a new one passes it.
    std::uintmax_t folderBytes = 32u << 20;
};

// One picture to get: from `url` (http or https), or read from `file` when `fromFile`; a download
// is saved to `file` when `save` is set.
struct ImageJob {
    std::string url;
    std::filesystem::path file;
    bool fromFile = false;
    bool save = false;
};

struct ImageJobResult {
    ImageJob job;
    bool ok = false;
    std::string error;
    Loom::PixelImage pixels;
    // The download was written to job.file (else `saveError` says why not).
    bool saved = false;
    std::string saveError;
};

// Gets pictures on a worker thread, one after the other: fetches or reads the bytes within the
// limits, checks what they are and decodes them, and writes a download to its file through a
// temporary name (so a killed run never leaves half a picture under the real name), then keeps
// the folder within its size. Results are taken on the main thread. Going, it cancels the
// transfer under way and forgets the rest.
class ImageDownloader {
public:
    ImageDownloader(std::filesystem::path folder, ImageLimits limits);
    ~ImageDownloader();
    ImageDownloader(const ImageDownloader&) = delete;
    ImageDownloader& operator=(const ImageDownloader&) = delete;

    void Start(ImageJob job);
    // The jobs finished since the last call, in the order they finished.
    std::vector<ImageJobResult> TakeFinished();
    // Jobs waiting or under way.
    std::size_t Pending() const;

    // What one job gives, on the calling thread (the worker's step).
    static ImageJobResult Run(const ImageJob& job, const std::filesystem::path& folder, const ImageLimits& limits,
                              const std::atomic<bool>* cancel = nullptr);
    // Drops the folder's oldest files (by last write) until its files take at most `budget` bytes,
    // never `keep`; and every temporary file a killed download left.
    static void Prune(const std::filesystem::path& folder, std::uintmax_t budget, const std::filesystem::path& keep);

private:
    void Work();

    std::filesystem::path folder;
    ImageLimits limits;
    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<ImageJob> waiting;
    std::vector<ImageJobResult> finished;
    std::size_t running = 0;
    std::atomic<bool> stopping{false};
    std::thread worker;
};

} // namespace Loomkit::Utils::Structures

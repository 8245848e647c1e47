/*
 * Runs picture jobs one at a time on a single worker thread that lives as long as the object.
 * Start queues a job and wakes Work, which passes it to Run without holding the lock and leaves
 * the result for TakeFinished. The mutex guards the queue, the finished list and the running
 * count; `stopping` is atomic as well, because transfers get it as their cancel flag outside the
 * lock. Run and Prune are static and work on their arguments alone.
 */
#include "framework/imagecache/ImageDownloader.h"

#include "engine/sdl/SdlImageDecode.h"
#include "framework/net/UrlFetch.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>

namespace Loomkit::Utils::Structures {

namespace {

constexpr const char* PART_SUFFIX = ".part";

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The file's bytes, at most `maxBytes` of them; false with the reason otherwise.
bool ReadFile(const std::filesystem::path& path, std::size_t maxBytes, std::string& bytes, std::string& error) {
    std::error_code code;
    const std::uintmax_t size = std::filesystem::file_size(path, code);
    if (code) {
        error = "cannot read '" + path.string() + "': " + code.message();
        return false;
    }
    if (size > maxBytes) {
        error = "image larger than " + std::to_string(maxBytes) + " bytes";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(static_cast<std::size_t>(size), '\0');
    // A read that comes up short sets the fail bit, so a file that shrank after the size query
    // counts as an error.
    if (!in.read(bytes.data(), static_cast<std::streamsize>(size))) {
        error = "cannot read '" + path.string() + "'";
        return false;
    }
    return true;
}

// Written under a temporary name in the same folder, then renamed over `path`: the real name only
// ever holds a whole picture.
bool WriteWhole(const std::filesystem::path& path, const std::string& bytes, std::string& error) {
    const std::filesystem::path part = path.string() + PART_SUFFIX;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Pushes the buffered bytes out now, so that a full disk shows in the stream's state
        // before the check below and not in the destructor, which reports nothing.
        out.flush();
        if (!out) {
            error = "cannot write '" + part.string() + "'";
            out.close();
            std::error_code ignored;
            std::filesystem::remove(part, ignored);
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(part, path, code);
    if (code) {
        error = "cannot rename '" + part.string() + "': " + code.message();
        std::filesystem::remove(part, code);
        return false;
    }
    return true;
}

} // namespace

// The thread starts in the initializer list and uses the other members at once; `worker` is
// declared last so that they exist before it runs.
ImageDownloader::ImageDownloader(std::filesystem::path folder, ImageLimits limits)
    : folder(std::move(folder)), limits(limits), worker([this] { Work(); }) {}

ImageDownloader::~ImageDownloader() {
    {
        std::lock_guard lock(mutex);
        // Set under the lock, so Work cannot miss it between testing its condition and going to
        // sleep. It also cancels a transfer under way, which the join below would otherwise wait
        // for.
        stopping = true;
        waiting.clear();
    }
    wake.notify_all();
    worker.join();
}

void ImageDownloader::Start(ImageJob job) {
    {
        std::lock_guard lock(mutex);
        waiting.push_back(std::move(job));
    }
    wake.notify_one();
}

std::vector<ImageJobResult> ImageDownloader::TakeFinished() {
    std::lock_guard lock(mutex);
    // Swapping in an empty list under the lock hands each result out once and lets the caller go
    // through them without blocking the worker.
    return std::exchange(finished, {});
}

std::size_t ImageDownloader::Pending() const {
    std::lock_guard lock(mutex);
    return waiting.size() + running;
}

void ImageDownloader::Work() {
    struct EndOfThread {
        ~EndOfThread() { Loom::EndDecoderThread(); }
    } end;
    for (;;) {
        ImageJob job;
        {
            std::unique_lock lock(mutex);
            wake.wait(lock, [this] { return stopping || !waiting.empty(); });
            if (stopping)
                return;
            job = std::move(waiting.front());
            waiting.pop_front();
            // Counted under the same lock as the pop, so Pending never finds the job in neither
            // place.
            ++running;
        }
        ImageJobResult result = Run(job, folder, limits, &stopping);
        std::lock_guard lock(mutex);
        --running;
        finished.push_back(std::move(result));
    }
}

ImageJobResult ImageDownloader::Run(const ImageJob& job, const std::filesystem::path& folder, const ImageLimits& limits,
                                    const std::atomic<bool>* cancel) {
    ImageJobResult result;
    result.job = job;
    std::string bytes;
    if (job.fromFile) {
        if (!ReadFile(job.file, limits.maxBytes, bytes, result.error))
            return result;
    } else {
        Net::FetchOptions options;
        options.maxBytes = limits.maxBytes;
        options.timeoutSeconds = limits.timeoutSeconds;
        options.connectTimeoutSeconds = limits.connectTimeoutSeconds;
        options.cancel = cancel;
        Net::FetchResult fetched = Net::FetchUrl(job.url, options);
        if (!fetched.ok) {
            result.error = fetched.error;
            return result;
        }
        // A server's error page or any other document is not a picture, whatever its bytes are.
        const std::string type = Lower(fetched.contentType);
        // rfind with position 0 is a prefix test. A "file:" URL is exempt from the content type
        // check and judged by its header alone.
        if (Lower(job.url).rfind("file:", 0) != 0 && type.rfind("image/", 0) != 0) {
            result.error = "not an image: content type '" + fetched.contentType + "'";
            return result;
        }
        bytes = std::move(fetched.body);
    }
    const auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const std::optional<Loom::ImageHeader> header = Loom::ReadImageHeader(data);
    if (!header) {
        result.error = "not a PNG or JPEG image";
        return result;
    }
    // The header gives the size before any pixels are decoded, so an oversized picture costs no
    // pixel memory; with maxSide 4096, a side of 4096 passes and 4097 is refused.
    if (header->width > limits.maxSide || header->height > limits.maxSide) {
        result.error = "image of " + std::to_string(header->width) + " x " + std::to_string(header->height) +
                       " pixels is larger than " + std::to_string(limits.maxSide) + " on a side";
        return result;
    }
    try {
        result.pixels = Loom::DecodeImage(data);
    } catch (const std::exception& e) {
        result.error = e.what();
        return result;
    }
    // From here the job has succeeded: a failed save only sets saveError. A folder that could not
    // be made shows up as WriteWhole's failure.
    result.ok = true;
    if (job.save) {
        std::error_code code;
        std::filesystem::create_directories(folder, code);
        result.saved = WriteWhole(job.file, bytes, result.saveError);
        if (result.saved)
            Prune(folder, limits.folderBytes, job.file);
    }
    return result;
}

void ImageDownloader::Prune(const std::filesystem::path& folder, std::uintmax_t budget,
                            const std::filesystem::path& keep) {
    struct Entry {
        std::filesystem::path path;
        std::filesystem::file_time_type time;
        std::uintmax_t size;
    };
    std::vector<Entry> files;
    std::uintmax_t total = 0;
    std::error_code code;
    for (const auto& item : std::filesystem::directory_iterator(folder, code)) {
        std::error_code itemCode;
        if (!item.is_regular_file(itemCode))
            continue;
        // Run prunes after its rename, so its own temporary file is already gone by then.
        if (item.path().extension() == PART_SUFFIX) {
            std::filesystem::remove(item.path(), itemCode);
            continue;
        }
        const Entry entry{item.path(), item.last_write_time(itemCode), item.file_size(itemCode)};
        if (itemCode)
            continue;
        total += entry.size;
        files.push_back(entry);
    }
    std::sort(files.begin(), files.end(), [](const Entry& a, const Entry& b) { return a.time < b.time; });
    // With a budget of 32 and files of 10, 12 and 14, oldest first, the total of 36 drops to 26
    // after one removal and the loop ends.
    for (const Entry& entry : files) {
        if (total <= budget)
            break;
        // Its size still counts, so the total can stay above the budget when this file alone
        // exceeds it.
        if (entry.path == keep)
            continue;
        std::error_code removeCode;
        if (std::filesystem::remove(entry.path, removeCode))
            total -= entry.size;
    }
}

} // namespace Loomkit::Utils::Structures

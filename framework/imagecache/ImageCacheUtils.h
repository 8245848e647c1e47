#pragma once

#include "framework/imagecache/ImageCache.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Loomkit::Utils::Structures {

// Where the image cache keeps its files, and its entries in the store (key: the picture's URL,
// value: the path of its file, empty when not cached).
class ImageCache::Utils {
public:
    // The data folder the cache folder lives in (by default the run's data folder); without one
    // nothing is cached and every load fails.
    static void SetDataFolder(const std::filesystem::path& dataFolder);
    // The data folder + "/imageCache/" (empty without a data folder).
    static std::filesystem::path Directory();
    static void SetLimits(const ImageLimits& limits);
    static const ImageLimits& Limits();

    // A fresh file name for a URL: a random number and the URL's last path segment (before any
    // "?" or "#"), kept to letters, digits, '-', '_' and single dots and to 64 characters, never
    // starting with a dot, so no URL can name a file outside the folder or a hidden one.
    static std::string GenerateName(const std::string& url);
    // The stored path when the URL is cached, else a new path in the folder (made when missing).
    static std::string GetPath(const std::string& url);
    static bool IsCached(const std::string& url);
    // The stored path (empty when none, or when it does not lie directly in the cache folder).
    static std::string GetCachedPath(const std::string& url);
    static void SetCachedPath(const std::string& url, const std::string& path);
    // The picture the cache hands out for decoded pixels: the whole image.
    static CachedImage GetImage(Loom::PixelImage pixels);
    // Whether the image cache fetches such an address at all (http, https, file).
    static bool IsFetchable(const std::string& url);
};

} // namespace Loomkit::Utils::Structures

/*
 * Asks fontconfig for a family in regular or bold and returns the path of the font file. The
 * configuration is loaded on the first call and shared by later ones, with a lock around its use.
 * A failed load, no match or a match from another family all end in the same exception, and the
 * package name serves only its message.
 */
#include "engine/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <strings.h>

namespace Loom {

std::string FontLocator::Find(std::string_view family, std::string_view package) {
    return FindFace(family, false, package);
}

std::string FontLocator::FindFace(std::string_view family, bool bold, std::string_view package) {
    const std::string name(family);
    const auto fail = [&] {
        return std::runtime_error("Font '" + name + "' not found through fontconfig: install the Debian package '" +
                                  std::string(package) + "'");
    };
    // Loading fontconfig's configuration and font list costs milliseconds: it is done once per run,
    // as the interface asks for several faces at start.
    static const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> loaded(FcInitLoadConfigAndFonts(),
                                                                              FcConfigDestroy);
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    FcConfig* config = loaded.get();
    // The static is set once, so a failed load is not retried and later calls throw as well.
    if (config == nullptr)
        throw fail();
    // Bold is requested by weight, regular by the style name "Book". The argument list must end
    // with a null pointer.
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(
        bold ? FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>(name.c_str()),
                              FC_WEIGHT, FcTypeInteger, FC_WEIGHT_BOLD, nullptr)
             : FcPatternBuild(nullptr, FC_FAMILY, FcTypeString, reinterpret_cast<const FcChar8*>(name.c_str()),
                              FC_STYLE, FcTypeString, reinterpret_cast<const FcChar8*>("Book"), nullptr),
        FcPatternDestroy);
    // Both substitutions have to be applied to the pattern before FcFontMatch.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(config, pattern.get(), &result),
                                                                  FcPatternDestroy);
    if (!match)
        throw fail();
    FcChar8* matchedFamily = nullptr;
    FcChar8* file = nullptr;
    // Only the family is compared, ignoring case, so a family without a "Book" style can still
    // pass.
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &matchedFamily) != FcResultMatch ||
        strcasecmp(reinterpret_cast<const char*>(matchedFamily), name.c_str()) != 0 ||
        FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        throw fail();
    // The string belongs to the match pattern; the returned std::string copies it before the
    // pattern is freed.
    return reinterpret_cast<const char*>(file);
}

} // namespace Loom

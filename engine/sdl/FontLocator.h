#pragma once

#include <string>
#include <string_view>

namespace Loom {

// Finds font files through fontconfig.
class FontLocator {
public:
    static constexpr std::string_view DEFAULT_FAMILY = "DejaVu Sans";
    static constexpr std::string_view DEFAULT_PACKAGE = "fonts-dejavu-core";

    // The file of the regular face of `family`. fontconfig always answers with some font, so the
    // answer is only accepted when its family is the one asked for; otherwise this throws
    // std::runtime_error naming the family and the Debian package that provides it.
    static std::string Find(std::string_view family = DEFAULT_FAMILY, std::string_view package = DEFAULT_PACKAGE);
    // The same for the bold face (or the regular one when `bold` is false).
    static std::string FindFace(std::string_view family, bool bold, std::string_view package);
};

} // namespace Loom

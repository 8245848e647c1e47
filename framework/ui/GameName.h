#pragma once

#include "engine/app/Application.h"

#include <string>
#include <string_view>

namespace Loomkit::Utils {

// A short game name derived from an application identifier ("com.loom.game" gives "game").
class GameName {
public:
    static constexpr std::string_view UNKNOWN_GAME_NAME = "Unknown";

    // The part after the last "."; UNKNOWN_GAME_NAME when that part is empty.
    static std::string FromBundleID(std::string_view bundleID = Loom::Application::Identifier()) {
        const std::size_t dot = bundleID.rfind('.');
        const std::string_view last = dot == std::string_view::npos ? bundleID : bundleID.substr(dot + 1);
        return std::string(last.empty() ? UNKNOWN_GAME_NAME : last);
    }
};

} // namespace Loomkit::Utils

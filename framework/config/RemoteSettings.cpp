/*
 * Keeps an optional URL override and falls back to the environment on each call. An override that
 * is set wins even when empty; nullopt brings the variable back.
 */
#include "framework/config/RemoteSettings.h"

#include <cstdlib>

namespace Loomkit::Config {

namespace {
std::optional<std::string>& Given() {
    static std::optional<std::string> url;
    return url;
}
} // namespace

void RemoteSettings::SetUrl(std::optional<std::string> url) {
    Given() = std::move(url);
}

std::string RemoteSettings::Url() {
    if (Given())
        return *Given();
    const char* fromEnvironment = std::getenv("LOOM_REMOTE_CONFIG");
    return fromEnvironment ? fromEnvironment : "";
}

} // namespace Loomkit::Config

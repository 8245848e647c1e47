#pragma once

#include <optional>
#include <string>

namespace Loomkit::Config {

// Where the remote configuration document comes from: the URL given with --remote-config,
// else $LOOM_REMOTE_CONFIG; empty when neither is set.
class RemoteSettings {
public:
    static void SetUrl(std::optional<std::string> url);
    static std::string Url();
};

} // namespace Loomkit::Config

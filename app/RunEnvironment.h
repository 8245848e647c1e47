#pragma once

#include "framework/localization/StartupLocalization.h"
#include "framework/prefs/PersistentStorage.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Loomkit::Context {

// What the command line says about where the run keeps and finds things.
struct RunFolderOptions {
    std::optional<std::string> dataDir;      // --data-dir
    std::optional<std::string> contentDir;   // --content-dir
    std::optional<std::string> remoteConfig; // --remote-config
    std::filesystem::path executable;        // argv[0], for the content installed beside it
    bool analytics = true;                   // false with --no-analytics
};

// Everything a run needs before the framework scene: the data and content folders resolved
// (flag, environment, default) and published, the remote configuration URL set, the
// preference store opened in the data folder and analytics events sent to its analytics.jsonl
// (or switched off), and the texts of the screens before the context read in the device's language. The program makes
// one at start-up and keeps it until the end; destroying it does the pending record writes and
// closes the store.
class RunEnvironment {
public:
    static constexpr const char* ANALYTICS_FILE = "analytics.jsonl";

    explicit RunEnvironment(const RunFolderOptions& options);
    ~RunEnvironment();
    RunEnvironment(const RunEnvironment&) = delete;
    RunEnvironment& operator=(const RunEnvironment&) = delete;

    const std::filesystem::path& DataFolder() const { return dataFolder; }
    const std::filesystem::path& ContentFolder() const { return contentFolder; }
    Loom::KeyValueStore& Store() const { return storage->Store(); }

private:
    std::filesystem::path dataFolder;
    std::filesystem::path contentFolder;
    std::optional<Prefs::PersistentStorage> storage;
    std::optional<Localization::StartupLocalization> texts;
};

} // namespace Loomkit::Context

/*
 * Settles where a run keeps and finds its files, publishes both folders process-wide, then opens
 * the store, the analytics file and the start-up texts on them.
 */
#include "app/RunEnvironment.h"

#include "engine/app/PlatformAnalytics.h"
#include "engine/store/DataFolder.h"
#include "framework/config/RemoteSettings.h"

namespace Loomkit::Context {

RunEnvironment::RunEnvironment(const RunFolderOptions& options)
    : dataFolder(Loom::ResolveDataFolder(options.dataDir)),
      contentFolder(Loom::ResolveContentFolder(options.contentDir, options.executable)) {
    Loom::RunFolders::Set(dataFolder, contentFolder);
    if (options.remoteConfig)
        Config::RemoteSettings::SetUrl(options.remoteConfig);
    storage.emplace(dataFolder);
    if (options.analytics)
        Loom::PlatformAnalytics::Open(dataFolder / ANALYTICS_FILE);
    Loom::PlatformAnalytics::SetEnabled(options.analytics);
    texts.emplace(contentFolder);
}

RunEnvironment::~RunEnvironment() {
    // Reset by hand because members outlive the destructor's body: the store has to close while
    // the folders are still published.
    texts.reset();
    storage.reset();
    Loom::PlatformAnalytics::Close();
    Loom::PlatformAnalytics::SetEnabled(true);
    Loom::RunFolders::Set({}, {});
}

} // namespace Loomkit::Context

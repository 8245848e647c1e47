#include "app/RunEnvironment.h"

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
}

RunEnvironment::~RunEnvironment() {
    storage.reset();
    Loom::RunFolders::Set({}, {});
}

} // namespace Loomkit::Context

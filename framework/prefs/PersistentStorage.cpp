/*
 * Puts a SQLite store in place as the shared one, and gives the earlier store its place back on
 * destruction.
 */
#include "framework/prefs/PersistentStorage.h"

#include "engine/store/DataFolder.h"
#include "engine/store/SqliteStore.h"
#include "framework/prefs/JSONSave.h"

namespace Loomkit::Prefs {

PersistentStorage::PersistentStorage(const std::filesystem::path& dataFolder) {
    auto opened = std::make_unique<Loom::SqliteStore>(dataFolder / Loom::STORE_FILE_NAME);
    // Read before the move below, which leaves `opened` null.
    store = opened.get();
    previous = Loom::KeyValueStore::InstallShared(std::move(opened));
}

PersistentStorage::~PersistentStorage() {
    // Has to come before the swap, as the next line drops this store and later writes would miss
    // it.
    Utils::Structures::PendingSave::FlushAll();
    Loom::KeyValueStore::InstallShared(std::move(previous));
}

} // namespace Loomkit::Prefs

#pragma once

#include "engine/store/KeyValueStore.h"

#include <filesystem>
#include <memory>

namespace Loomkit::Prefs {

// The run's preference store: opens "prefs.sqlite3" in the data folder and installs it as the
// shared store for as long as it lives. When it goes (a normal quit), every record write still
// pending is done first, then the store closes. The program makes one at start-up, before the
// framework scene, and keeps it until the very end.
class PersistentStorage {
public:
    explicit PersistentStorage(const std::filesystem::path& dataFolder);
    ~PersistentStorage();
    PersistentStorage(const PersistentStorage&) = delete;
    PersistentStorage& operator=(const PersistentStorage&) = delete;

    Loom::KeyValueStore& Store() const { return *store; }

private:
    Loom::KeyValueStore* store;
    std::unique_ptr<Loom::KeyValueStore> previous;
};

} // namespace Loomkit::Prefs

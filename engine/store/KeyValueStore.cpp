/*
 * Holds the process-wide store in one owning slot whose content is swapped, so a replaced store
 * goes back to the caller still alive. ScopedSharedStore builds on that swap; nested scopes must
 * end in reverse order for the right store to return.
 */
#include "engine/store/KeyValueStore.h"

#include <stdexcept>

namespace Loom {

namespace {
std::unique_ptr<KeyValueStore>& SharedSlot() {
    static std::unique_ptr<KeyValueStore> store;
    return store;
}
} // namespace

KeyValueStore& KeyValueStore::Shared() {
    auto& store = SharedSlot();
    if (!store)
        throw std::logic_error("KeyValueStore::Shared: no key-value store installed");
    return *store;
}

bool KeyValueStore::HasShared() {
    return SharedSlot() != nullptr;
}

std::unique_ptr<KeyValueStore> KeyValueStore::InstallShared(std::unique_ptr<KeyValueStore> store) {
    auto previous = std::move(SharedSlot());
    SharedSlot() = std::move(store);
    return previous;
}

// current is declared before previous, so store.get() runs before the move empties store.
ScopedSharedStore::ScopedSharedStore(std::unique_ptr<KeyValueStore> store)
    : current(store.get()), previous(KeyValueStore::InstallShared(std::move(store))) {
    if (!current)
        throw std::invalid_argument("ScopedSharedStore: null store");
}

ScopedSharedStore::~ScopedSharedStore() {
    KeyValueStore::InstallShared(std::move(previous));
}

} // namespace Loom

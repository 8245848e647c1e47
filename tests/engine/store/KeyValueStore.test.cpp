/*
 * Runs the same typed tests against the in-memory store and the SQLite store, so a difference in
 * behaviour shows up as a failure for one of the two types. A StoreMaker builds the store under
 * test, and the fixture reaches it only through the KeyValueStore interface. A last, untyped test
 * covers the shared store and how nested scopes replace and restore it.
 */
#include "engine/store/KeyValueStore.h"

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Loom;

namespace {

// Both stores must behave alike: the in-memory one stands in for the SQLite one in tests.
template <typename Store> struct StoreMaker;
template <> struct StoreMaker<MemoryStore> {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryStore>(); }
};
template <> struct StoreMaker<SqliteStore> {
    // The process id keeps test runs that overlap on one machine out of each other's folder.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("loom-kv-" + std::to_string(::getpid()));
    StoreMaker() { std::filesystem::remove_all(folder); }
    ~StoreMaker() { std::filesystem::remove_all(folder); }
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<SqliteStore>(folder / "prefs.sqlite3"); }
};

template <typename Store> class KeyValueStoreContract : public ::testing::Test {
protected:
    // The order of these two members matters. The maker must exist before Make() is called, and
    // since members are destroyed in reverse, the store is gone before the SQLite maker deletes
    // the folder.
    StoreMaker<Store> maker;
    std::unique_ptr<KeyValueStore> store = maker.Make();
};

using StoreKinds = ::testing::Types<MemoryStore, SqliteStore>;
TYPED_TEST_SUITE(KeyValueStoreContract, StoreKinds);

TYPED_TEST(KeyValueStoreContract, UnwrittenKeysGiveTheDefault) {
    KeyValueStore& store = *this->store;
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    EXPECT_EQ(store.GetFloat("missing", 1.5f), 1.5f);
    EXPECT_EQ(store.GetString("missing", "none"), "none");
    EXPECT_FALSE(store.FindString("missing").has_value());
}

TYPED_TEST(KeyValueStoreContract, ValuesReadBackExactly) {
    KeyValueStore& store = *this->store;
    // The smallest 32-bit int, written as a subtraction because the literal 2147483648 does not
    // fit an int.
    store.SetInt("int", -2147483647 - 1);
    store.SetFloat("float", 0.1f);
    // The explicit length of 22 keeps the part after the nul; without it the string would end at
    // "nul ".
    const std::string text = std::string("quote \" nul \0 inside, ", 22) + "العربية";
    store.SetString("text", text);
    store.SetString("empty", "");
    EXPECT_EQ(store.GetInt("int", 0), -2147483647 - 1);
    EXPECT_EQ(store.GetFloat("float", 0), 0.1f);
    EXPECT_EQ(store.GetString("text", ""), text);
    // An empty string is a written value, not an absent one.
    EXPECT_EQ(store.FindString("empty"), std::optional<std::string>(""));
}

TYPED_TEST(KeyValueStoreContract, AKeyHoldsTheKindLastWritten) {
    KeyValueStore& store = *this->store;
    store.SetInt("key", 3);
    // Reading a key as another kind gives the caller's default; the stored 3 is not converted to
    // "3" or 3.0f.
    EXPECT_EQ(store.GetString("key", "default"), "default");
    EXPECT_EQ(store.GetFloat("key", -1.0f), -1.0f);
    store.SetString("key", "now text");
    EXPECT_EQ(store.GetInt("key", -1), -1);
    EXPECT_EQ(store.GetString("key", ""), "now text");
    store.SetInt("key", 5);
    store.SetInt("key", 6);
    EXPECT_EQ(store.GetInt("key", 0), 6);
}

TEST(SharedStore, MissingStoreFailsLoudlyAndScopesRestoreThePrevious) {
    // Takes out whatever store was installed, so the test starts with none, and holds it until the
    // last line puts it back.
    auto saved = KeyValueStore::InstallShared(nullptr);
    EXPECT_THROW(KeyValueStore::Shared(), std::logic_error);
    {
        ScopedSharedStore outer(std::make_unique<MemoryStore>());
        outer.Store().SetInt("where", 1);
        {
            ScopedSharedStore inner(std::make_unique<MemoryStore>());
            EXPECT_EQ(KeyValueStore::Shared().GetInt("where", 0), 0);
        }
        EXPECT_EQ(KeyValueStore::Shared().GetInt("where", 0), 1);
    }
    EXPECT_FALSE(KeyValueStore::HasShared());
    KeyValueStore::InstallShared(std::move(saved));
}

} // namespace

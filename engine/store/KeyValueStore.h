#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Loom {

// Why a store's values cannot reach its file any more (they are then kept for the run only).
enum class WriteFailure {
    None,     // every write is saved
    ReadOnly, // the data folder or the file cannot be written
    DiskFull, // no space left on the device
    InUse,    // another program holds the file's lock
    Foreign,  // the file holds another program's data, which is left alone
    Damaged,  // the file is damaged and cannot be moved aside
    Other,    // anything else; the log names it
};

// What a key holds, whatever its kind: for readers that must keep a value they cannot use.
struct StoredValue {
    std::string kind; // "int", "float", "string", "null" or the store's own name of it
    std::string text; // the value written out as text (empty for null)
};

// The persistent key-value store behind every preference and saved record. Each key holds one
// value of one kind; reading a key with another kind (or a key never written) gives the default.
// Writes are durable when they return: nothing is buffered for a later flush.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual std::optional<int> FindInt(std::string_view key) const = 0;
    virtual std::optional<float> FindFloat(std::string_view key) const = 0;
    virtual std::optional<std::string> FindString(std::string_view key) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    // Whatever is stored under a key; none when the key was never written.
    virtual std::optional<StoredValue> FindAny(std::string_view key) const = 0;

    // Whether writes reach lasting storage; once they cannot, the store keeps the run's values in
    // memory on top of what it read, and says why here.
    virtual WriteFailure WriteState() const { return WriteFailure::None; }

    int GetInt(std::string_view key, int defaultValue) const { return FindInt(key).value_or(defaultValue); }
    float GetFloat(std::string_view key, float defaultValue) const { return FindFloat(key).value_or(defaultValue); }
    std::string GetString(std::string_view key, std::string_view defaultValue) const {
        auto found = FindString(key);
        return found ? std::move(*found) : std::string(defaultValue);
    }

    // The process-wide store that preferences use unless they are given one. The program
    // installs it at start-up (the SQLite store in the data folder); tests install an in-memory one.
    static KeyValueStore& Shared();
    static bool HasShared();
    // Installs a new shared store and returns the previous one (which the caller may close).
    static std::unique_ptr<KeyValueStore> InstallShared(std::unique_ptr<KeyValueStore> store);
};

// Installs a shared store for the lifetime of the scope and restores the previous one after it.
class ScopedSharedStore {
public:
    explicit ScopedSharedStore(std::unique_ptr<KeyValueStore> store);
    ~ScopedSharedStore();
    ScopedSharedStore(const ScopedSharedStore&) = delete;
    ScopedSharedStore& operator=(const ScopedSharedStore&) = delete;

    KeyValueStore& Store() { return *current; }

private:
    KeyValueStore* current;
    std::unique_ptr<KeyValueStore> previous;
};

} // namespace Loom

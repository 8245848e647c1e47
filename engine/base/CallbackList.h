#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Loom {

// Handle of one registered callback; `Remove` takes it back.
struct CallbackHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const CallbackHandle&) const = default;
};

// An ordered list of callbacks. Callbacks added during a dispatch are not called by that
// dispatch; callbacks removed during a dispatch are not called after their removal.
template <typename... Args> class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    CallbackHandle Add(Function function) {
        if (!function)
            throw std::invalid_argument("CallbackList::Add: empty callback");
        CallbackHandle handle{++lastId};
        entries.push_back({handle.id, std::move(function)});
        return handle;
    }

    // Removes one callback; an unknown or already removed handle is ignored.
    bool Remove(CallbackHandle handle) {
        for (auto& entry : entries) {
            if (entry.id == handle.id && entry.function) {
                entry.function = nullptr;
                ++removedCount;
                Compact();
                return true;
            }
        }
        return false;
    }

    void Clear() {
        for (auto& entry : entries)
            if (entry.function) {
                entry.function = nullptr;
                ++removedCount;
            }
        Compact();
    }

    // Invokes every callback in order; reports whether there were any to invoke.
    bool Dispatch(Args... args) {
        if (Count() == 0)
            return false;
        ++dispatchDepth;
        struct DepthGuard {
            CallbackList* list;
            ~DepthGuard() {
                --list->dispatchDepth;
                list->Compact();
            }
        } guard{this};
        const std::size_t end = entries.size();
        for (std::size_t i = 0; i < end; ++i) {
            if (!entries[i].function)
                continue;
            // Copy so the callback may remove itself (and thus clear its slot) while running.
            Function function = entries[i].function;
            function(args...);
        }
        return true;
    }

    std::size_t Count() const { return entries.size() - removedCount; }
    bool Empty() const { return Count() == 0; }

private:
    struct Entry {
        std::uint64_t id;
        Function function;
    };

    void Compact() {
        if (dispatchDepth > 0 || removedCount == 0)
            return;
        std::erase_if(entries, [](const Entry& entry) { return !entry.function; });
        removedCount = 0;
    }

    std::vector<Entry> entries;
    std::uint64_t lastId = 0;
    std::size_t removedCount = 0;
    int dispatchDepth = 0;
};

} // namespace Loom

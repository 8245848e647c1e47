#pragma once

#include "engine/base/Connection.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Loom {

// An ordered list of callbacks. `Add` hands back the `Connection` that owns the callback: the
// callback stays while the connection lives, so whoever adds one keeps the connection as a
// member and nothing has to be removed by hand. Callbacks added during a dispatch are not
// called by that dispatch; callbacks removed during a dispatch are not called after their
// removal. The list may even be destroyed by one of its own callbacks: the dispatch keeps the
// callbacks alive until it is done and calls no more of them.
template <typename... Args> class CallbackList {
public:
    using Function = std::function<void(Args...)>;

    CallbackList() = default;
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;
    CallbackList(CallbackList&&) noexcept = default;
    CallbackList& operator=(CallbackList&& other) noexcept {
        if (this != &other) {
            Clear();
            slots = std::move(other.slots);
        }
        return *this;
    }
    ~CallbackList() {
        if (slots)
            slots->Clear();
    }

    Connection Add(Function function) {
        if (!function)
            throw std::invalid_argument("CallbackList::Add: empty callback");
        if (!slots)
            slots = std::make_shared<Slots>();
        return Connection(slots, slots->Add(std::move(function)));
    }

    // Drops every callback; their connections then find nothing to remove.
    void Clear() {
        if (slots)
            slots->Clear();
    }

    // Invokes every callback in order; reports whether there were any to invoke.
    bool Dispatch(Args... args) {
        if (!slots || slots->Count() == 0)
            return false;
        // A local owner: a callback may destroy this list (and with it `slots`).
        std::shared_ptr<Slots> live = slots;
        live->Dispatch(args...);
        return true;
    }

    std::size_t Count() const { return slots ? slots->Count() : 0; }
    bool Empty() const { return Count() == 0; }

private:
    class Slots final : public Detail::CallbackSlots {
    public:
        std::uint64_t Add(Function function) {
            entries.push_back({++lastId, std::move(function)});
            return lastId;
        }

        void Remove(std::uint64_t id) override {
            for (auto& entry : entries) {
                if (entry.id == id && entry.function) {
                    Drop(entry);
                    Compact();
                    return;
                }
            }
        }

        bool Contains(std::uint64_t id) const override {
            for (const auto& entry : entries)
                if (entry.id == id)
                    return static_cast<bool>(entry.function);
            return false;
        }

        void Clear() {
            for (auto& entry : entries)
                if (entry.function)
                    Drop(entry);
            Compact();
        }

        void Dispatch(Args... args) {
            ++dispatchDepth;
            struct DepthGuard {
                Slots* slots;
                ~DepthGuard() {
                    --slots->dispatchDepth;
                    slots->Compact();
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
        }

        std::size_t Count() const { return entries.size() - removedCount; }

    private:
        struct Entry {
            std::uint64_t id;
            Function function;
        };

        void Drop(Entry& entry) {
            entry.function = nullptr;
            ++removedCount;
        }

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

    // Made on the first `Add`: most lists of a board's cells never get a callback.
    std::shared_ptr<Slots> slots;
};

} // namespace Loom

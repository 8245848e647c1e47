#pragma once

#include <cstdint>
#include <memory>
#include <utility>

namespace Loom {

namespace Detail {
// The side of a callback list that its connections reach: owned by the list, held weakly by
// every connection, so a connection that outlives its list finds it gone instead of dangling.
class CallbackSlots {
public:
    virtual ~CallbackSlots() = default;
    virtual void Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};
} // namespace Detail

// One callback registered on a `CallbackList`, owned by whoever added it: destroying the
// connection (or resetting it, or assigning another one to it) removes the callback. It may
// outlive its list, and it may be destroyed while the list is dispatching, even from inside
// its own callback. Move-only, so exactly one owner decides when the callback goes.
//
//     class ScoreView {
//         Loom::Connection changed; // removed with the view
//     };
//     changed = model.ScoreChanged.Add([this](int score) { Show(score); });
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<Detail::CallbackSlots> slots, std::uint64_t id) : slots(std::move(slots)), id(id) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Connection(Connection&& other) noexcept : slots(std::move(other.slots)), id(std::exchange(other.id, 0)) {}
    Connection& operator=(Connection&& other) noexcept {
        if (this != &other) {
            Reset();
            slots = std::move(other.slots);
            id = std::exchange(other.id, 0);
        }
        return *this;
    }
    ~Connection() { Reset(); }

    // Removes the callback now; nothing happens when it is already gone or the list is.
    void Reset() {
        if (auto live = slots.lock())
            live->Remove(id);
        slots.reset();
        id = 0;
    }

    // True while the callback is still registered on a list that still exists.
    bool Connected() const {
        auto live = slots.lock();
        return live && live->Contains(id);
    }
    explicit operator bool() const { return Connected(); }

private:
    std::weak_ptr<Detail::CallbackSlots> slots;
    std::uint64_t id = 0;
};

} // namespace Loom

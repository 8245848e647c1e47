#pragma once

#include <memory>

namespace Loom {

// Base of scene objects and components: knows whether it has been destroyed, and lets
// `Weak<T>` references see that. An object counts as destroyed from the moment it is asked to
// be destroyed, even while its memory is kept until the frame's next safe point.
class Object {
public:
    Object() : life(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { life->destroyed = true; }

    bool IsDestroyed() const { return life->destroyed; }

protected:
    void MarkDestroyed() { life->destroyed = true; }

private:
    template <typename T> friend class Weak;
    struct Life {
        bool destroyed = false;
    };
    std::shared_ptr<Life> life;
};

// A non-owning reference to a scene object or component that turns null once its target is
// destroyed (or freed). Use it wherever a pointer could outlive its target.
template <typename T> class Weak {
public:
    Weak() = default;
    Weak(T* target) : target(target), life(target ? static_cast<const Object*>(target)->life : nullptr) {}
    Weak(T& target) : Weak(&target) {}

    // The target, or nullptr once it is destroyed.
    T* Get() const {
        auto alive = life.lock();
        return alive && !alive->destroyed ? target : nullptr;
    }
    // The target while its memory is still there, destroyed or not (for the engine's own
    // deferred clean-up).
    T* GetAllocated() const { return life.expired() ? nullptr : target; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Weak(); }
    // Same target, alive or not.
    bool Is(const T* other) const { return target == other && target != nullptr; }

private:
    T* target = nullptr;
    std::weak_ptr<Object::Life> life;
};

} // namespace Loom

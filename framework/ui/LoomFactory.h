#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "framework/context/LoomView.h"

#include <cstddef>
#include <stdexcept>
#include <vector>

namespace Loomkit::UI {

// Makes copies of a template whose root carries a T, and with `pooled` keeps released copies for
// reuse instead of destroying them. Set the fields before the factory's object finishes building
// (in a scene or template builder); a pooled factory makes `prewarmCount` copies at creation.
//
//     auto& factory = root.AddComponent<LoomFactory<LevelButton>>();
//     factory.template_ = levelButtonTemplate;
//     factory.pooled = true;
//     LevelButton& button = factory.GetInstance();   // reuse the oldest released copy, or make one
//     factory.ReleaseInstance(button);               // hidden and queued under the factory
template <typename T> class LoomFactory : public Context::LoomView {
public:
    // The template copies are made from (`template` is a keyword in C++).
    Loom::Template template_;
    bool pooled = false;
    // Copies made ahead when pooled.
    int prewarmCount = 0;
    // Made ahead later instead of at creation: Prewarm() makes them, a few at a time (a screen off
    // view builds its pool in the frames after start-up, not in the first one).
    bool prewarmLater = false;
    // Pooled copies are hidden while they wait.
    bool deactivateOnRelease = true;
    // Released copies waiting for reuse, oldest first from `head` on (a vector read from the front, so
    // taking and releasing copies reuses its room instead of allocating). A copy destroyed while it
    // waits is skipped.
    std::vector<Loom::Weak<T>> instances;
    std::size_t head = 0;

    // The oldest waiting copy (shown again), or a new one when not pooled or none waits.
    virtual T& GetInstance() {
        if (pooled) {
            while (head < instances.size()) {
                T* instance = instances[head++].Get();
                if (head == instances.size()) {
                    instances.clear();
                    head = 0;
                }
                if (!instance)
                    continue;
                if (deactivateOnRelease)
                    instance->GameObject().SetActive(true);
                return *instance;
            }
        }
        return CreateInstance();
    }

    // Not pooled: destroys the copy's object. Pooled: hides it (with deactivateOnRelease), moves it
    // under the factory and queues it. Releasing a copy that already waits is a caller error.
    virtual void ReleaseInstance(T& instance) {
        if (!pooled) {
            instance.GameObject().Destroy();
            return;
        }
        for (std::size_t i = head; i < instances.size(); ++i)
            if (instances[i].Is(&instance) && instances[i])
                throw std::invalid_argument("LoomFactory: instance '" + instance.GameObject().GetName() +
                                            "' was released twice");
        // Taken copies leave room at the front; reclaim it once it is most of the vector.
        if (head > 0 && head * 2 >= instances.size()) {
            instances.erase(instances.begin(), instances.begin() + static_cast<std::ptrdiff_t>(head));
            head = 0;
        }
        if (deactivateOnRelease)
            instance.GameObject().SetActive(false);
        instance.GameObject().SetParent(&GameObject(), false);
        instances.emplace_back(instance);
    }

    // A new copy of the template under the factory's object.
    virtual T& CreateInstance() {
        ++created;
        return Loom::Instantiate<T>(template_, &GameObject());
    }

    // Makes up to `count` more of the prewarmCount copies (pooled only; copies the factory already
    // handed out count towards them). True while some are still to be made.
    bool Prewarm(int count) {
        if (count < 0)
            throw std::invalid_argument("LoomFactory: cannot prewarm a negative number of copies");
        for (; count > 0 && PrewarmPending(); --count)
            ReleaseInstance(CreateInstance());
        return PrewarmPending();
    }
    bool PrewarmPending() const { return pooled && created < prewarmCount; }

    // Copies waiting in the queue that still exist.
    std::size_t WaitingCount() const {
        std::size_t count = 0;
        for (std::size_t i = head; i < instances.size(); ++i)
            count += instances[i] ? 1 : 0;
        return count;
    }

protected:
    void ViewAwake() override {
        if (!prewarmLater)
            Prewarm(prewarmCount);
    }

private:
    int created = 0;
};

} // namespace Loomkit::UI

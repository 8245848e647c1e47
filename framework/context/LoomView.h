#pragma once

#include "engine/scene/Component.h"
#include "framework/context/Injector.h"

namespace Loomkit::Context {

class MediationBinder;

// Base of every view: a scene component that registers with the context in its creation step
// and gets the mediators bound to its class. Views made before the context started are held
// and registered, in the order they were made, while the context starts.
class LoomView : public Loom::Component {
public:
    LoomView() = default;
    ~LoomView() override;

    virtual void Inject(Injector&) {}
    virtual void PostConstruct() {}

protected:
    // The view's own creation step: runs before it registers, so its mediators find it set up.
    virtual void ViewAwake() {}
    // The view's own tear-down: runs after its mediators got OnRemove.
    virtual void ViewDestroyed() {}

    void Awake() final {
        ViewAwake();
        RegisterWithContext();
    }
    void OnDestroy() final {
        RemoveFromContext();
        ViewDestroyed();
    }

    void RegisterWithContext();
    void RemoveFromContext();

private:
    bool announced = false;
};

// The one place that knows which context is running, so that views can find it.
class ContextViews {
public:
    static void Created(LoomView& view);
    static void Destroyed(LoomView& view);
    // Makes `binder` the running context's and registers the held views in creation order.
    // A second running context is a setup error.
    static void Activate(MediationBinder& binder);
    static void Deactivate(MediationBinder& binder);
    static bool IsActive();
    static std::size_t PendingCount();
};

} // namespace Loomkit::Context

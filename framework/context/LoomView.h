#pragma once

#include "framework/context/Injector.h"

namespace Loomkit::Context {

class MediationBinder;

// Base of every view: an object that registers with the context when it comes into being and
// gets the mediators bound to its class. Views made before the context started are held and
// registered, in the order they were made, while the context starts.
class LoomView {
public:
    LoomView() = default;
    LoomView(const LoomView&) = delete;
    LoomView& operator=(const LoomView&) = delete;
    virtual ~LoomView();

    virtual void Inject(Injector&) {}
    virtual void PostConstruct() {}

protected:
    // The view's creation step calls this; its destruction calls RemoveFromContext (the
    // destructor does as well, for views destroyed without one).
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

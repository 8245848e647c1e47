#pragma once

#include "framework/context/Injector.h"

namespace Loomkit::Context {

// What the mediation binder holds of every mediator, whatever view class it serves.
class MediatorBase {
public:
    virtual ~MediatorBase() = default;
    virtual void Inject(Injector&) {}
    // Called once the view is set and the mediator's fields are filled.
    virtual void OnRegister() {}
    // Called when the view goes away, just before the mediator is dropped.
    virtual void OnRemove() {}
};

// Base of every mediator: connects one view (`view`, set by the container) to models and signals.
template <typename T> class LoomMediator : public MediatorBase {
public:
    using ViewType = T;
    T* view = nullptr;
};

} // namespace Loomkit::Context

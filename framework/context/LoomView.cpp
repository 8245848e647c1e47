/*
 * Tracks the running context's binder and passes views to it as they come and go. Views announced
 * while no binder is active wait in a list, which Activate drains in creation order; after
 * Deactivate, new ones wait again. A flag in the view pairs an announcement with one removal.
 */
#include "framework/context/LoomView.h"

#include "framework/context/MediationBinder.h"

#include <algorithm>
#include <vector>

namespace Loomkit::Context {

namespace {
struct Registry {
    MediationBinder* active = nullptr;
    std::vector<LoomView*> pending;
};
Registry& State() {
    static Registry registry;
    return registry;
}
} // namespace

LoomView::~LoomView() {
    RemoveFromContext();
}

void LoomView::RegisterWithContext() {
    if (announced)
        return;
    announced = true;
    ContextViews::Created(*this);
}

void LoomView::RemoveFromContext() {
    if (!announced)
        return;
    // OnDestroy and the destructor both end up here; the cleared flag makes the second call do
    // nothing.
    announced = false;
    ContextViews::Destroyed(*this);
}

void ContextViews::Created(LoomView& view) {
    Registry& registry = State();
    if (registry.active)
        registry.active->RegisterView(view);
    else
        registry.pending.push_back(&view);
}

void ContextViews::Destroyed(LoomView& view) {
    Registry& registry = State();
    // Needed even with an active binder, since Activate may still be draining the list.
    std::erase(registry.pending, &view);
    if (registry.active)
        registry.active->RemoveView(view);
}

void ContextViews::Activate(MediationBinder& binder) {
    Registry& registry = State();
    if (registry.active && registry.active != &binder)
        throw ContextSetupError("[Context] A second context was started while one is running");
    // Set before draining, so a view created meanwhile registers at once instead of joining the
    // list.
    registry.active = &binder;
    // One at a time from the front: registering a view may create or destroy other held views.
    while (!registry.pending.empty()) {
        LoomView* view = registry.pending.front();
        registry.pending.erase(registry.pending.begin());
        binder.RegisterView(*view);
    }
}

void ContextViews::Deactivate(MediationBinder& binder) {
    Registry& registry = State();
    if (registry.active == &binder)
        registry.active = nullptr;
}

bool ContextViews::IsActive() {
    return State().active != nullptr;
}
std::size_t ContextViews::PendingCount() {
    return State().pending.size();
}

} // namespace Loomkit::Context

/*
 * Fills a registered view's injected fields, gives it the mediators bound to its class, and takes
 * them down again. The registration map owns the mediators; since their callbacks can call back in
 * and change it, the methods work on copies or moved-out data and look entries up afresh.
 */
#include "framework/context/MediationBinder.h"

#include "framework/context/LoomView.h"

#include <algorithm>

namespace Loomkit::Context {

MediationBinder::~MediationBinder() {
    RemoveAllViews();
}

void MediationBinder::RegisterView(LoomView& view) {
    if (registered.contains(&view))
        throw ContextSetupError("[Context] View registered twice: " + TypeName(typeid(view)));
    injectionBinder.InjectInto(view);
    auto& registration = registered[&view];
    registration.order = nextOrder++;
    // Matches the exact runtime class; a binding for a base class does not apply.
    auto found = bindings.find(typeid(view));
    if (found == bindings.end())
        return;
    // Copied: a mediator's OnRegister may bind further mediators.
    const auto makers = found->second.makers;
    for (auto make : makers) {
        std::unique_ptr<MediatorBase> mediator = make(view);
        injectionBinder.InjectInto(*mediator);
        MediatorBase& added = *mediator;
        registered.at(&view).mediators.push_back(std::move(mediator));
        added.OnRegister();
        if (!registered.contains(&view))
            return; // the view was removed by its own mediator
    }
}

void MediationBinder::RemoveView(LoomView& view) {
    auto found = registered.find(&view);
    if (found == registered.end())
        return;
    // Detached before any OnRemove runs, so a nested removal of this view finds nothing.
    auto mediators = std::move(found->second.mediators);
    registered.erase(found);
    for (auto& mediator : mediators)
        mediator->OnRemove();
}

void MediationBinder::RemoveAllViews() {
    std::vector<std::pair<std::uint64_t, const LoomView*>> order;
    for (const auto& [view, registration] : registered)
        order.emplace_back(registration.order, view);
    // Reverse iterators sort descending: views numbered 0, 1, 2 are removed as 2, 1, 0.
    std::sort(order.rbegin(), order.rend());
    for (const auto& [unused, view] : order)
        RemoveView(const_cast<LoomView&>(*view));
}

std::size_t MediationBinder::MediatorCount(const LoomView& view) const {
    auto found = registered.find(&view);
    return found == registered.end() ? 0 : found->second.mediators.size();
}

} // namespace Loomkit::Context

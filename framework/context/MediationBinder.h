#pragma once

#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomMediator.h"

#include <cstdint>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Loomkit::Context {

class LoomView;

// The mediator classes bound to one view class, in binding order.
class MediationBinding {
public:
    template <typename M> MediationBinding& To() {
        using View = typename M::ViewType;
        static_assert(std::is_base_of_v<LoomMediator<View>, M>, "mediators derive from LoomMediator<View>");
        makers.push_back([](LoomView& view) -> std::unique_ptr<MediatorBase> {
            // Checked, since the binding does not know its view class: a mediator of another
            // view class is a setup error, never a wrong cast.
            View* typed = dynamic_cast<View*>(&view);
            if (!typed)
                throw ContextSetupError("[Context] " + TypeName<M>() + " mediates " + TypeName<View>() + ", not " +
                                        TypeName(typeid(view)));
            auto mediator = std::make_unique<M>();
            mediator->view = typed;
            return mediator;
        });
        return *this;
    }

    std::size_t Count() const { return makers.size(); }

private:
    friend class MediationBinder;
    std::vector<std::unique_ptr<MediatorBase> (*)(LoomView&)> makers;
};

// Binds view classes to mediator classes and runs the mediators of registered views.
class MediationBinder {
public:
    explicit MediationBinder(InjectionBinder& injectionBinder) : injectionBinder(injectionBinder) {}
    MediationBinder(const MediationBinder&) = delete;
    MediationBinder& operator=(const MediationBinder&) = delete;
    // Views still registered when the context goes lose their mediators (with OnRemove).
    ~MediationBinder();

    // The binding of view class V (its exact class), made now when there is none.
    template <typename V> MediationBinding& Bind() {
        static_assert(std::is_base_of_v<LoomView, V>, "views derive from LoomView");
        return bindings[typeid(V)];
    }
    template <typename V> void Unbind() { bindings.erase(typeid(V)); }

    // Fills the view's fields, runs its post-construct operation, then makes its mediators in
    // binding order (view set, fields filled, OnRegister called). Registering twice is an error.
    void RegisterView(LoomView& view);
    // Each mediator of the view gets OnRemove and is dropped; an unknown view is ignored.
    void RemoveView(LoomView& view);
    void RemoveAllViews();

    bool IsRegistered(const LoomView& view) const { return registered.contains(&view); }
    std::size_t MediatorCount(const LoomView& view) const;

private:
    InjectionBinder& injectionBinder;
    std::unordered_map<std::type_index, MediationBinding> bindings;
    struct Registration {
        std::uint64_t order;
        std::vector<std::unique_ptr<MediatorBase>> mediators;
    };
    std::unordered_map<const LoomView*, Registration> registered;
    std::uint64_t nextOrder = 0;
};

} // namespace Loomkit::Context

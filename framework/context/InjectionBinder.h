#pragma once

#include "framework/context/Injector.h"

#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Loomkit::Context {

// The type-keyed registry of the context: shared single instances made on first request,
// interface-to-implementation bindings, and bindings to objects that exist already.
class InjectionBinder {
public:
    InjectionBinder() = default;
    InjectionBinder(const InjectionBinder&) = delete;
    InjectionBinder& operator=(const InjectionBinder&) = delete;
    // Shared instances are destroyed in the reverse order of their completion, so an instance
    // goes before the instances it was filled with.
    ~InjectionBinder();

    // T (or the interface T implemented by Impl) as a shared single instance: the first request
    // creates an Impl with its no-argument constructor, fills its fields, runs its post-construct
    // operation, and every request returns that one instance. Rebinding replaces the binding.
    template <typename T, typename Impl = T> void BindSingleton() {
        static_assert(std::is_base_of_v<T, Impl> || std::is_same_v<T, Impl>, "Impl must implement T");
        Binding binding;
        binding.typeName = TypeName<T>();
        binding.create = [](InjectionBinder& binder, std::type_index key) -> void* {
            auto made = std::make_shared<Impl>();
            T* asT = made.get();
            // Stored before filling, so two instances may refer to each other.
            binder.bindings.at(key).instance = asT;
            // Kept in the order filling completes: what an instance needs is made (and kept)
            // before it, so it is destroyed after it.
            struct Keep {
                InjectionBinder& binder;
                std::shared_ptr<Impl>& made;
                ~Keep() { binder.owned.push_back(std::move(made)); }
            } keep{binder, made};
            binder.InjectInto<Impl>(*made);
            return asT;
        };
        bindings.insert_or_assign(std::type_index(typeid(T)), std::move(binding));
    }

    // T to an object that exists already and that the caller keeps alive.
    template <typename T> void BindValue(T& object) { BindValue(typeid(T), &object, TypeName<T>()); }
    // A type known only at run time to an object; `object` must point at an object of exactly
    // that type (for a polymorphic object: `BindValue(typeid(*p), dynamic_cast<void*>(p))`).
    void BindValue(std::type_index type, void* object) { BindValue(type, object, TypeName(type)); }

    template <typename T> void Unbind() { bindings.erase(typeid(T)); }
    template <typename T> bool HasBinding() const { return bindings.contains(typeid(T)); }

    // The instance bound to T, made now when it is a shared single instance not made yet.
    // No binding for T is a setup error.
    template <typename T> T& GetInstance() {
        if (T* instance = TryGetInstance<T>())
            return *instance;
        throw ContextSetupError("[Context] No binding for " + TypeName<T>());
    }

    // The instance bound to T, or nullptr when T has no binding.
    template <typename T> T* TryGetInstance() { return static_cast<T*>(Resolve(typeid(T))); }

    // Fills the injected fields of an existing object, then runs its post-construct operation.
    template <typename T> void InjectInto(T& object, const SignalArguments* arguments = nullptr) {
        if constexpr (Injectable<T>) {
            Injector injector(*this, TypeName(typeid(object)), arguments);
            object.Inject(injector);
        }
        if constexpr (PostConstructible<T>)
            object.PostConstruct();
    }

private:
    struct Binding {
        void* instance = nullptr;
        void* (*create)(InjectionBinder&, std::type_index) = nullptr;
        std::string typeName;
    };

    void BindValue(std::type_index type, void* object, std::string typeName);
    void* Resolve(std::type_index type);

    std::unordered_map<std::type_index, Binding> bindings;
    std::vector<std::shared_ptr<void>> owned;
};

namespace Detail {
template <typename T> struct IsOptional : std::false_type {};
template <typename T> struct IsOptional<std::optional<T>> : std::true_type {};
} // namespace Detail

template <typename F> Injector& Injector::operator()(F& field) {
    if constexpr (Detail::IsOptional<F>::value) {
        // An argument the command takes when its signal carries one: a command bound to several
        // signals hears what each of them says.
        const typename F::value_type* argument =
            arguments ? arguments->template Find<typename F::value_type>() : nullptr;
        field = argument ? F(*argument) : F();
        return *this;
    }
    if (arguments) {
        if (const F* argument = arguments->Find<F>()) {
            field = *argument;
            return *this;
        }
    }
    if constexpr (std::is_pointer_v<F>) {
        using T = std::remove_cv_t<std::remove_pointer_t<F>>;
        T* instance = binder.TryGetInstance<T>();
        if (!instance)
            throw ContextSetupError("[Context] No binding for " + TypeName<T>() + ", injected into " + ownerType);
        field = instance;
    } else {
        throw ContextSetupError("[Context] No signal argument of type " + TypeName<F>() + " for " + ownerType);
    }
    return *this;
}

} // namespace Loomkit::Context

#pragma once

#include "framework/context/TypeName.h"

#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace Loomkit::Context {

class InjectionBinder;

// The arguments of one signal dispatch, offered to the commands it runs by their type.
class SignalArguments {
public:
    template <typename A> void Add(const A& value) { entries.push_back({typeid(A), &value}); }

    template <typename F> const F* Find() const {
        for (const Entry& entry : entries)
            if (entry.type == typeid(F))
                return static_cast<const F*>(entry.value);
        return nullptr;
    }

private:
    struct Entry {
        std::type_index type;
        const void* value;
    };
    std::vector<Entry> entries;
};

// A setup error: something the container was asked to fill or create cannot be.
class ContextSetupError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Fills the injected fields of one object. A class lists its fields once, in order:
//
//     void Inject(Loomkit::Context::Injector& inject) { inject(windowModel)(configChanged); }
//
// A pointer field `T*` receives the container's instance for T (created on first request when T
// is bound as a shared single instance); a field whose type matches an argument of the signal
// being dispatched (commands only) receives that argument; a field `std::optional<A>` receives the
// argument of type A when the signal carries one and stays empty when it does not. A field that can
// be filled neither way is a setup error naming the field's type and the owner's type.
class Injector {
public:
    Injector(InjectionBinder& binder, std::string ownerType, const SignalArguments* arguments = nullptr)
        : binder(binder), ownerType(std::move(ownerType)), arguments(arguments) {}

    template <typename F> Injector& operator()(F& field);

    const std::string& OwnerType() const { return ownerType; }

private:
    InjectionBinder& binder;
    std::string ownerType;
    const SignalArguments* arguments;
};

// A class takes part in injection by declaring `void Inject(Injector&)`; it may also declare
// `void PostConstruct()`, run once its fields are filled.
template <typename T>
concept Injectable = requires(T& object, Injector& injector) {
    object.Inject(injector);
};
template <typename T>
concept PostConstructible = requires(T& object) {
    object.PostConstruct();
};

} // namespace Loomkit::Context

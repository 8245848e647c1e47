#pragma once

#include "engine/base/CallbackList.h"
#include "framework/context/Injector.h"

#include <functional>
#include <type_traits>

namespace Loomkit::Context {

class CommandBinder;
class CommandBinding;

// What every signal shares: the command binding the command binder attached to it.
class BaseSignal {
public:
    BaseSignal() = default;
    BaseSignal(const BaseSignal&) = delete;
    BaseSignal& operator=(const BaseSignal&) = delete;
    virtual ~BaseSignal();

    CommandBinding* Commands() const { return commands; }

protected:
    void RunCommands(const SignalArguments& arguments);

private:
    friend class CommandBinder;
    CommandBinder* commandBinder = nullptr;
    CommandBinding* commands = nullptr;
};

namespace Detail {
template <typename... Args> constexpr bool HasRepeatedTypes() {
    if constexpr (sizeof...(Args) < 2) {
        return false;
    } else {
        using Types = std::tuple<std::decay_t<Args>...>;
        return []<std::size_t... I>(std::index_sequence<I...>) {
            bool repeated = false;
            auto check = [&]<std::size_t J>(std::integral_constant<std::size_t, J>) {
                ((repeated =
                      repeated ||
                      (I != J && std::is_same_v<std::tuple_element_t<I, Types>, std::tuple_element_t<J, Types>>)),
                 ...);
            };
            (check(std::integral_constant<std::size_t, I>{}), ...);
            return repeated;
        }
        (std::index_sequence_for<Args...>{});
    }
}
} // namespace Detail

// A typed signal with zero to four arguments. Every signal of the game derives from one:
//     class StarsChangedSignal : public LoomSignal<int, int> {};
// Dispatch calls the listeners in the order they were added, then runs the commands bound
// to the signal in binding order, all synchronously. Dispatches may nest, and listeners may
// be added or removed while one runs.
template <typename... Args> class LoomSignal : public BaseSignal {
    static_assert(sizeof...(Args) <= 4, "a signal carries at most four arguments");

public:
    using Listener = std::function<void(Args...)>;
    static constexpr bool REPEATED_ARGUMENT_TYPES = Detail::HasRepeatedTypes<Args...>();

    // The listener stays while the returned connection lives (see `SignalConnection`).
    Loom::Connection AddListener(Listener listener) { return listeners.Add(std::move(listener)); }
    std::size_t ListenerCount() const { return listeners.Count(); }

    void Dispatch(Args... args) {
        listeners.Dispatch(args...);
        if (Commands()) {
            SignalArguments arguments;
            (arguments.Add(args), ...);
            RunCommands(arguments);
        }
    }

private:
    Loom::CallbackList<Args...> listeners;
};

// A listener owned by the object that added it: removed when the connection is destroyed or
// reset, so a mediator or view never leaves a callback behind on a longer-lived signal, and
// safe to keep after the signal itself is gone.
class SignalConnection : public Loom::Connection {
public:
    SignalConnection() = default;
    template <typename... Args>
    SignalConnection(LoomSignal<Args...>& signal, typename LoomSignal<Args...>::Listener listener)
        : Loom::Connection(signal.AddListener(std::move(listener))) {}
};

} // namespace Loomkit::Context

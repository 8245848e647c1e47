#pragma once

#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomCommand.h"
#include "framework/context/LoomSignal.h"

#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Loomkit::Context {

// The commands bound to one signal class, in the order they were bound.
class CommandBinding {
public:
    template <typename C> CommandBinding& To() {
        static_assert(std::is_base_of_v<LoomCommand, C>, "commands derive from LoomCommand");
        if (repeatedArgumentTypes)
            throw ContextSetupError("[Context] Cannot bind " + TypeName<C>() + " to " + signalName +
                                    ": the signal carries two arguments of one type");
        commands.push_back({[] { return std::unique_ptr<LoomCommand>(std::make_unique<C>()); }});
        return *this;
    }

    std::size_t Count() const { return commands.size(); }
    const std::string& SignalName() const { return signalName; }

private:
    friend class CommandBinder;
    struct Entry {
        std::unique_ptr<LoomCommand> (*make)();
    };
    CommandBinding(std::string signalName, bool repeatedArgumentTypes)
        : signalName(std::move(signalName)), repeatedArgumentTypes(repeatedArgumentTypes) {}

    std::string signalName;
    bool repeatedArgumentTypes;
    BaseSignal* signal = nullptr;
    std::vector<Entry> commands;
};

// Binds signal classes to command classes and runs the commands when a bound signal dispatches.
class CommandBinder {
public:
    explicit CommandBinder(InjectionBinder& injectionBinder) : injectionBinder(injectionBinder) {}
    CommandBinder(const CommandBinder&) = delete;
    CommandBinder& operator=(const CommandBinder&) = delete;
    ~CommandBinder();

    // The binding of signal class S, made now when there is none; S becomes a shared single
    // instance when it has no binding of its own yet.
    template <typename S> CommandBinding& Bind() {
        static_assert(std::is_base_of_v<BaseSignal, S>, "signals derive from LoomSignal");
        if (CommandBinding* existing = GetBinding<S>())
            return *existing;
        if (!injectionBinder.HasBinding<S>())
            injectionBinder.BindSingleton<S>();
        S& signal = injectionBinder.GetInstance<S>();
        auto binding = std::unique_ptr<CommandBinding>(new CommandBinding(TypeName<S>(), S::REPEATED_ARGUMENT_TYPES));
        binding->signal = &signal;
        Attach(signal, binding.get());
        return *bindings.emplace(std::type_index(typeid(S)), std::move(binding)).first->second;
    }

    // The existing binding of signal class S, or nullptr.
    template <typename S> CommandBinding* GetBinding() {
        auto found = bindings.find(typeid(S));
        return found == bindings.end() ? nullptr : found->second.get();
    }

    template <typename S> void Unbind() {
        auto found = bindings.find(typeid(S));
        if (found == bindings.end())
            return;
        Attach(*found->second->signal, nullptr);
        bindings.erase(found);
    }

    // Runs every command of the binding for one dispatch.
    void Execute(CommandBinding& binding, const SignalArguments& arguments);

    // Destroys the commands that released themselves since the last call.
    void CollectReleased();
    std::size_t RetainedCount() const { return retained.size(); }

private:
    friend class LoomCommand;
    void Attach(BaseSignal& signal, CommandBinding* binding);
    void Release(LoomCommand& command);

    InjectionBinder& injectionBinder;
    std::unordered_map<std::type_index, std::unique_ptr<CommandBinding>> bindings;
    std::vector<std::unique_ptr<LoomCommand>> retained;
    std::vector<std::unique_ptr<LoomCommand>> released;
};

} // namespace Loomkit::Context

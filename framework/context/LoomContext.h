#pragma once

#include "framework/context/CommandBinder.h"
#include "framework/context/IContextModule.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/MediationBinder.h"

#include <functional>
#include <memory>
#include <vector>

namespace Loomkit::Context {

// What every context does, whatever its initializer: owns the binders and the modules and
// runs start-up in its fixed order.
class ContextBase {
public:
    ContextBase(const ContextBase&) = delete;
    ContextBase& operator=(const ContextBase&) = delete;
    virtual ~ContextBase();

    // Start-up, once: modules added, filled and mapped in order, the context's MapBindings;
    // every module's Initialize in order; the views made before start registered; PostBindings;
    // the initializer filled and run.
    void Start();
    bool IsStarted() const { return started; }

    // Creates a module with its no-argument constructor and appends it to `modules`.
    template <typename M> M& Add() {
        static_assert(std::is_base_of_v<IContextModule, M>, "modules implement IContextModule");
        auto module = std::make_unique<M>();
        M& added = *module;
        modules.push_back({std::move(module),
                           [](InjectionBinder& binder, IContextModule& m) { binder.InjectInto(static_cast<M&>(m)); }});
        return added;
    }

    // The safe point of a frame: commands that released themselves are destroyed here.
    void CollectReleasedCommands() { commandBinder->CollectReleased(); }

    std::size_t ModuleCount() const { return modules.size(); }
    IContextModule& Module(std::size_t index) const;

    // Declared first, destroyed last: everything else may refer to the shared instances.
    std::unique_ptr<InjectionBinder> injectionBinder;
    std::unique_ptr<CommandBinder> commandBinder;
    std::unique_ptr<MediationBinder> mediationBinder;

protected:
    ContextBase();

    virtual void AddModules() {}
    virtual void MapBindings() {}
    virtual void PostBindings() {}
    virtual void RunInitializer() = 0;

private:
    struct ModuleEntry {
        std::unique_ptr<IContextModule> module;
        void (*fill)(InjectionBinder&, IContextModule&);
    };
    std::vector<ModuleEntry> modules;
    bool started = false;
    bool activated = false;
};

// The application context: T is its IContextInitializer, made with the context and run at the
// end of start-up.
template <typename T> class LoomContext : public ContextBase {
    static_assert(std::is_base_of_v<IContextInitializer, T>, "T must implement IContextInitializer");

public:
    T contextInitializer;

protected:
    void RunInitializer() override {
        injectionBinder->InjectInto(contextInitializer);
        contextInitializer.InitializeContext();
    }
};

} // namespace Loomkit::Context

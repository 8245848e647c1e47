#pragma once

#include "framework/context/CommandBinder.h"
#include "framework/context/IContextModule.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/MediationBinder.h"

namespace Loomkit::Context {

// Base of every feature module. A module with fields of its own lists them in its own
// `Inject`, calling `ContextModule::Inject` first.
class ContextModule : public IContextModule {
public:
    InjectionBinder* injectionBinder = nullptr;
    MediationBinder* mediationBinder = nullptr;
    CommandBinder* commandBinder = nullptr;

    void Inject(Injector& inject) { inject(injectionBinder)(mediationBinder)(commandBinder); }

    void MapBindings() override {}
    void Initialize() override {}

    template <typename T> T& GetInstance() { return injectionBinder->GetInstance<T>(); }

    // Appends a command to the signal's binding, making the binding when there is none yet,
    // so several modules can each add their commands to one signal.
    template <typename S, typename C> CommandBinding& BindSignalToCommand() {
        CommandBinding* binding = commandBinder->GetBinding<S>();
        if (!binding)
            binding = &commandBinder->Bind<S>();
        return binding->template To<C>();
    }
};

} // namespace Loomkit::Context

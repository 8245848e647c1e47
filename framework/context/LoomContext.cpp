#include "framework/context/LoomContext.h"

#include "framework/context/LoomView.h"

namespace Loomkit::Context {

ContextBase::ContextBase()
    : injectionBinder(std::make_unique<InjectionBinder>()),
      commandBinder(std::make_unique<CommandBinder>(*injectionBinder)),
      mediationBinder(std::make_unique<MediationBinder>(*injectionBinder)) {
    injectionBinder->BindValue(*injectionBinder);
    injectionBinder->BindValue(*commandBinder);
    injectionBinder->BindValue(*mediationBinder);
}

ContextBase::~ContextBase() {
    // Also after a start that failed while the views registered (it may have made this binder
    // the active one before `activated` was set); views that outlive the context must not reach it.
    ContextViews::Deactivate(*mediationBinder);
    // Mediators go first, while the signals and models they hold on to still exist; then the
    // modules, then the command bindings.
    mediationBinder->RemoveAllViews();
    modules.clear();
}

IContextModule& ContextBase::Module(std::size_t index) const {
    if (index >= modules.size())
        throw std::out_of_range("ContextBase::Module: index " + std::to_string(index) + " of " +
                                std::to_string(modules.size()));
    return *modules[index].module;
}

void ContextBase::Start() {
    if (started)
        throw ContextSetupError("[Context] The context was started twice");
    // Set before the work, so a start-up that throws cannot be run again over half-made bindings.
    started = true;

    AddModules();
    for (std::size_t i = 0; i < modules.size(); ++i) {
        // Filled just before its own mapping: module 1 can inject what module 0 bound, not the
        // reverse.
        modules[i].fill(*injectionBinder, *modules[i].module);
        modules[i].module->MapBindings();
    }
    MapBindings();

    for (std::size_t i = 0; i < modules.size(); ++i)
        modules[i].module->Initialize();

    ContextViews::Activate(*mediationBinder);
    activated = true;

    PostBindings();
    RunInitializer();
}

} // namespace Loomkit::Context

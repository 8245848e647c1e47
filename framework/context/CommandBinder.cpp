#include "framework/context/CommandBinder.h"

#include <algorithm>

namespace Loomkit::Context {

BaseSignal::~BaseSignal() = default;

void BaseSignal::RunCommands(const SignalArguments& arguments) {
    if (commandBinder && commands)
        commandBinder->Execute(*commands, arguments);
}

void LoomCommand::Release() {
    if (!retained)
        return;
    retained = false;
    if (binder)
        binder->Release(*this);
}

CommandBinder::~CommandBinder() {
    for (auto& [type, binding] : bindings)
        Attach(*binding->signal, nullptr);
    for (auto& command : retained)
        command->binder = nullptr;
}

void CommandBinder::Attach(BaseSignal& signal, CommandBinding* binding) {
    signal.commandBinder = binding ? this : nullptr;
    signal.commands = binding;
}

void CommandBinder::Execute(CommandBinding& binding, const SignalArguments& arguments) {
    // By index against a size taken now: a command may bind further commands while it runs,
    // and those join from the next dispatch on.
    const std::size_t count = binding.commands.size();
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<LoomCommand> command = binding.commands[i].make();
        injectionBinder.InjectInto(*command, &arguments);
        command->binder = this;
        command->Execute();
        if (command->retained)
            retained.push_back(std::move(command));
    }
}

void CommandBinder::Release(LoomCommand& command) {
    auto found =
        std::find_if(retained.begin(), retained.end(), [&](const auto& held) { return held.get() == &command; });
    if (found == retained.end())
        return; // released inside its own Execute: dropped when Execute returns
    released.push_back(std::move(*found));
    retained.erase(found);
}

void CommandBinder::CollectReleased() {
    // Swapped out first: a destructor might release another command.
    auto dropping = std::move(released);
    released.clear();
}

} // namespace Loomkit::Context

/*
 * Relays the application's focus changes to the manager's own list from Awake until OnDestroy.
 */
#include "framework/runtime/ApplicationFocusManager.h"

#include "engine/app/Application.h"

namespace Loomkit::Runtime {

Loom::CallbackList<bool>& ApplicationFocusManager::ApplicationFocusChanged() {
    if (ApplicationFocusManager* manager = Instance())
        return manager->FocusChanged;
    // Instance() is null while quitting, so callers still get a real list to add to or remove
    // from.
    static Loom::CallbackList<bool> unused;
    return unused;
}

void ApplicationFocusManager::Awake() {
    // The callback captures `this`, so OnDestroy has to remove it through the stored handle.
    subscription = Loom::Application::FocusChanged().Add([this](bool focused) { FocusChanged.Dispatch(focused); });
}

void ApplicationFocusManager::OnDestroy() {
    Loom::Application::FocusChanged().Remove(subscription);
}

} // namespace Loomkit::Runtime

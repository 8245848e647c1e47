/*
 * Passes the application's focus changes on to the singleton's own list, which is the one callers
 * subscribe to.
 */
#include "framework/runtime/ApplicationFocusManager.h"

#include "engine/app/Application.h"

namespace Loomkit::Runtime {

Loom::CallbackList<bool>& ApplicationFocusManager::ApplicationFocusChanged() {
    if (ApplicationFocusManager* manager = Instance())
        return manager->FocusChanged;
    // Static, so the reference returned when there is no instance stays valid after the call.
    static Loom::CallbackList<bool> unused;
    return unused;
}

void ApplicationFocusManager::Awake() {
    KeepConnection(Loom::Application::FocusChanged().Add([this](bool focused) { FocusChanged.Dispatch(focused); }));
}

} // namespace Loomkit::Runtime

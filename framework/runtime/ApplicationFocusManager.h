#pragma once

#include "engine/base/CallbackList.h"
#include "framework/runtime/Singleton.h"

namespace Loomkit::Runtime {

// Tells the game when the application gains (true) or loses (false) focus.
class ApplicationFocusManager : public Singleton<ApplicationFocusManager> {
public:
    Loom::CallbackList<bool> FocusChanged;

    // The shared instance's list (made on first use). While quitting, a list nobody invokes.
    static Loom::CallbackList<bool>& ApplicationFocusChanged();

protected:
    void Awake() override;
};

} // namespace Loomkit::Runtime

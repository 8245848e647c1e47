/*
 * Keeps the application-wide state in one function-local static, made on first use, and passes
 * link requests and focus changes to whatever was installed or subscribed.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"

#ifndef LOOM_VERSION
#error "LOOM_VERSION must be defined by the build"
#endif

namespace Loom {

Application::Data& Application::State() {
    static Data data;
    return data;
}

std::string_view Application::Version() {
    return LOOM_VERSION;
}

void Application::OpenURL(std::string_view url) {
    Data& d = State();
    if (d.urlOpener) {
        d.urlOpener(url);
        return;
    }
    Log::Info("[Application] OpenURL " + std::string(url));
}

void Application::SetUrlOpener(std::function<void(std::string_view)> opener) {
    State().urlOpener = std::move(opener);
}

void Application::SetFocused(bool focused) {
    Data& d = State();
    if (d.focused == focused)
        return;
    // Stored before dispatching, so a listener that calls IsFocused already sees the new value.
    d.focused = focused;
    d.focusChanged.Dispatch(focused);
}

} // namespace Loom

/*
 * Keeps the application-wide state in one shared record that the static methods read and write,
 * and works out the device's locale. A locale comes from the override if there is one, otherwise
 * from the environment, and both go through the same parser.
 */
#include "engine/app/Application.h"

#include "engine/base/Log.h"

#include <cstdlib>

#ifndef LOOM_VERSION
#error "LOOM_VERSION must be defined by the build"
#endif

namespace Loom {

// Built on first use, so static initialisers elsewhere can call in at any time.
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
    // Stored before the dispatch, so listeners that ask IsFocused already get the new value.
    d.focused = focused;
    d.focusChanged.Dispatch(focused);
}

Application::Locale Application::ParseLocale(std::string_view setting) {
    // language[_REGION][.codeset][@modifier]
    const std::size_t end = setting.find_first_of(".@");
    // With neither mark found, end is npos and the whole setting is kept. "pt_BR.UTF-8" is cut to
    // "pt_BR", then split at index 2 into "pt" and "br".
    std::string_view name = setting.substr(0, end);
    if (name.empty() || name == "C" || name == "POSIX")
        return {"en", ""};
    const std::size_t split = name.find_first_of("_-");
    const auto lower = [](std::string_view part) {
        std::string out(part);
        for (char& c : out)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return out;
    };
    if (split == std::string_view::npos)
        return {lower(name), ""};
    return {lower(name.substr(0, split)), lower(name.substr(split + 1))};
}

Application::Locale Application::DeviceLocale() {
    if (State().localeOverride)
        return ParseLocale(*State().localeOverride);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value != nullptr && *value != '\0')
            return ParseLocale(value);
    }
    return {"en", ""};
}

} // namespace Loom

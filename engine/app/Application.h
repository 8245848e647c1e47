#pragma once

#include "engine/base/CallbackList.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Loom {

// What the game knows about itself and asks of its host: identity, focus, opening links, quitting.
class Application {
public:
    static constexpr std::string_view IDENTIFIER = "com.loom.game";

    static std::string_view Identifier() { return IDENTIFIER; }
    // The project version set in CMake ("0.1.0").
    static std::string_view Version();

    // Opens a link in the system's browser through the installed opener. Without one (headless
    // runs, tests) the request is logged as "[Application] OpenURL <url>" and nothing else happens.
    static void OpenURL(std::string_view url);
    // The backend installs the real opener; an empty function restores logging only.
    static void SetUrlOpener(std::function<void(std::string_view)> opener);

    // How the application was opened, as the host tells it: the link it was opened with (a desktop hands
    // a "loom://…" address over as an argument; empty: none), and the notification the player opened it
    // from (the notification's general id). Set by the program before the game starts.
    static const std::string& LaunchLink() { return State().launchLink; }
    static void SetLaunchLink(std::string link) { State().launchLink = std::move(link); }
    static std::optional<int> LaunchNotification() { return State().launchNotification; }
    static void SetLaunchNotification(std::optional<int> generalID) { State().launchNotification = generalID; }

    // The device's language and region, lower-case ("pt", "br"; the region may be empty).
    struct Locale {
        std::string language, region;
        bool operator==(const Locale&) const = default;
    };
    // The run's locale when one was set (--locale), else the desktop's: the first of LC_ALL,
    // LC_MESSAGES and LANG that is set and not empty ("pt_BR.UTF-8" is pt, br). "C", "POSIX" and no
    // setting at all mean English.
    static Locale DeviceLocale();
    // What DeviceLocale makes of one such setting.
    static Locale ParseLocale(std::string_view setting);
    // A locale for this run in place of the desktop's ("ar", "pt-BR"); none restores the desktop's.
    static void SetLocaleOverride(std::optional<std::string> code) { State().localeOverride = std::move(code); }
    static bool IsLocaleOverridden() { return State().localeOverride.has_value(); }

    // Asks the frame loop to stop after the current frame.
    static void Quit() { State().quitRequested = true; }
    static bool IsQuitRequested() { return State().quitRequested; }
    static void ResetQuit() { State().quitRequested = false; }

    // Window focus stands for application focus; FocusChanged fires only on a change.
    static bool IsFocused() { return State().focused; }
    static void SetFocused(bool focused);
    static CallbackList<bool>& FocusChanged() { return State().focusChanged; }

    // The frame rate the windowed loop aims for when vsync does not pace it (0 = as fast as possible).
    static int TargetFrameRate() { return State().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { State().targetFrameRate = fps < 0 ? 0 : fps; }

private:
    struct Data {
        bool quitRequested = false;
        bool focused = true;
        int targetFrameRate = 60;
        std::function<void(std::string_view)> urlOpener;
        std::string launchLink;
        std::optional<int> launchNotification;
        std::optional<std::string> localeOverride;
        CallbackList<bool> focusChanged;
    };
    static Data& State();
};

} // namespace Loom

#pragma once

#include "engine/scene/Object.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomToggle.h"
#include "framework/windows/Window.h"

#include <string>

namespace Loomkit::Settings {

// The settings window: the sound, music and vibration switches, the colour symbols switch and the
// language choice.
class SettingsWindow : public Windows::Window {};

// Opens the settings window (on the home screen).
class SettingsButton : public UI::LoomButton {};

// A settings switch: a button whose `toggle` shows the setting's state.
class SettingToggle : public UI::LoomButton {
public:
    Loom::Weak<UI::LoomToggle> toggle;
    // Shows the state; the first time at once, later animated.
    void Show(bool enabled) {
        if (UI::LoomToggle* shown = toggle.Get()) {
            if (!shownOnce) {
                shown->isActive = enabled;
                shown->ShowState();
                shownOnce = true;
            } else {
                shown->SetActive(enabled);
            }
        }
    }

private:
    bool shownOnce = false;
};

class AudioToggle : public SettingToggle {};
class SfxToggle : public AudioToggle {};
class MusicToggle : public AudioToggle {};
class VibrationsToggle : public SettingToggle {};
// Draws a small mark on every source and destination of the board.
class ColorSymbolsToggle : public SettingToggle {};

// One language of the language choice; "" stands for the device's language.
class LanguageButton : public UI::LoomButton {
public:
    std::string languageCode;
    // Marks the chosen language.
    Loom::Weak<Loom::SceneObject> selectedMark;
};

} // namespace Loomkit::Settings

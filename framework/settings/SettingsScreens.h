#pragma once

#include "engine/scene/Template.h"

namespace Loom {
class SceneObject;
}

namespace Loomkit::Settings {

// The settings window: a switch row each for sound effects, music, vibration and colour symbols,
// the language choice (the device's language, then every language with a table, each named in
// itself) and a close button.
Loom::Template SettingsWindowTemplate();

// The gear that opens the settings window (56 x 56), its top-left corner `left` and `top` from the
// parent's top-left corner.
Loom::SceneObject& SettingsGearButton(Loom::SceneObject& parent, float left, float top);

} // namespace Loomkit::Settings

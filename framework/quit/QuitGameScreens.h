#pragma once

#include "engine/scene/Template.h"
#include "framework/tabs/TabType.h"

namespace Loom {
class SceneObject;
}

namespace Loomkit::QuitGame {

// The quit prompt: its question, a note that progress is kept, stay and quit buttons.
Loom::Template QuitGameWindowTemplate();
// An element of `tab` that opens the quit prompt on the back key while the tab of `type` is shown.
void QuitPromptTrigger(Loom::SceneObject& tab, Tabs::TabType type);

} // namespace Loomkit::QuitGame

#pragma once

namespace Loom {
class SceneObject;
}

namespace Loomkit::Gameplay::UI {

// The board's tab of the main screen, a child of the tab row: the board's picture, the area the
// board may take (between the head-up display's rows), the head-up display over it (the level's
// name and stars, the restart button, the touch that opens the result after a win) and the back
// key's quit prompt.
void BuildGameplayTab(Loom::SceneObject& row);

} // namespace Loomkit::Gameplay::UI

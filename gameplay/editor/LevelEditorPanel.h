#pragma once

namespace Loom {
class SceneObject;
}
class LevelEditorController;

// The editor's panel below the grid: generate, load, clear, save, save with hints and play (edit while
// playing), the brush colour and a status line. Its buttons are named "Editor<Operation>" for scripts.
void BuildLevelEditorPanel(Loom::SceneObject& parent, LevelEditorController& controller);

#pragma once

#include "app/Options.h"

namespace Loom {

class Scene;

// Takes the gameplay flags of the command line (--level, --autoplay, --content-dir) for the
// "Gameplay" scene; call before the scene is loaded.
void ConfigureGameplay(const Options& options);

// Builds the "Gameplay" scene as the program plays it: the board scene, plus the level in play
// reported in the log when won, the reload for the next level with a key or a tap after a win,
// and the autoplayer when asked for.
void BuildGameplayProgramScene(Scene& scene);

// Builds the "LevelEditor" scene: the level editor over the content of the run, saving its records to
// the data folder's CustomLevels.
void BuildLevelEditorProgramScene(Scene& scene);

} // namespace Loom

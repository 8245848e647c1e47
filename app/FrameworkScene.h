#pragma once

namespace Loom {

class Scene;

struct FrameworkSceneSettings {
    // The player's main screen: the three tabs with the board in the gameplay tab and the tab
    // bar. Without it the scene holds the context and the window layer only (a game scene
    // started directly draws to the whole screen).
    bool tabs = true;
    // The context starts in the view's start step; otherwise the program starts it.
    bool autoStartContext = true;
};

// The framework scene: the context view, the tabs, the tab bar, the window layer with its
// dimming layer and the window factory with the quit prompt and the loading indicator.
void BuildFrameworkScene(Scene& scene, const FrameworkSceneSettings& settings);

} // namespace Loom

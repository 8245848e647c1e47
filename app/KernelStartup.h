#pragma once

#include "app/FrameworkScene.h"

#include <string>

namespace Loomkit::Context {
class FrameworkContext;
}

namespace Loom {

// The scene that holds the application's context; it stays for the whole run while the scenes
// of the game come and go beside it.
inline constexpr const char* FRAMEWORK_SCENE = "FrameworkScene";

// Registers the framework scene with the scene manager (once per process); every later load
// of it is built with `settings`.
void RegisterFrameworkScene(const FrameworkSceneSettings& settings = {false, false});

// Brings the application kernel up before the first frame, in start-up order: waits for the
// remote services' dependency check, loads the framework scene and starts its context
// (configuration with remote values, then LoomApi), and only then loads `firstScene` beside it
// as the active scene. Content the configuration cannot use throws Loomkit::Config::ContentError.
// The run environment (folders, store) must exist already.
Loomkit::Context::FrameworkContext& StartKernel(const std::string& firstScene, float dependencyTimeout = 5.0f);

} // namespace Loom

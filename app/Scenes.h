#pragma once

#include <string>
#include <vector>

namespace Loom {

// Registers every scene the program can start with the scene manager (once per process).
// New scenes join the table in Scenes.cpp.
void RegisterScenes();
// Names of the registered scenes, for messages.
std::vector<std::string> SceneNames();

} // namespace Loom

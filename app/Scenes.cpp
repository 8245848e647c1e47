/*
 * One table of names and builders feeds both the scene manager and the list of names shown in
 * messages, so the two agree.
 */
#include "app/Scenes.h"

#include "app/DemoScene.h"
#include "app/GameplayApp.h"
#include "app/UiGalleryScene.h"
#include "engine/scene/SceneManager.h"

#include <functional>
#include <utility>

namespace Loom {

namespace {

// name -> builder. Scenes are registered in this order (their build indices).
const std::vector<std::pair<std::string, SceneManager::Builder>>& SceneTable() {
    // Append new scenes at the end: an entry put earlier shifts the build indices of those behind
    // it.
    static const std::vector<std::pair<std::string, SceneManager::Builder>> table = {
        {"demo", BuildDemoScene},
        {"Gameplay", BuildGameplayProgramScene},
        {"ui-gallery", BuildUiGalleryScene},
        {"LevelEditor", BuildLevelEditorProgramScene},
    };
    return table;
}

} // namespace

void RegisterScenes() {
    for (const auto& [name, builder] : SceneTable())
        if (!SceneManager::IsRegistered(name))
            SceneManager::RegisterScene(name, builder);
}

std::vector<std::string> SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : SceneTable())
        names.push_back(entry.first);
    return names;
}

} // namespace Loom

#pragma once

#include "core/Point2D.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace Loom {
class Scene;
}
struct GameplayContent;

// Settings of the level editor's scene.
struct LevelEditorSceneSettings {
    std::shared_ptr<const GameplayContent> content;
    // The grid's size in cells (the largest board the editor paints).
    Loomkit::Utils::Math::Point2D gridSize{8, 10};
    // Where saved records go (the data folder's CustomLevels); none keeps them in memory only.
    std::optional<std::filesystem::path> levelFolder;
    // Generator attempts per frame for a generated start; unset: the generator's time budget.
    std::optional<std::int32_t> generationAttemptsPerFrame;
};

// Builds the "LevelEditor" scene: camera, background, colour scheme, cell painter, generator, the
// controller with its grid, and the panel of its operations.
void BuildLevelEditorScene(Loom::Scene& scene, const LevelEditorSceneSettings& settings);

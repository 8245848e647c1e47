#pragma once

#include "gameplay/ColorConfig.h"
#include "gameplay/GameplayFeedback.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "generation/LevelGeneratorParameters.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Loom {
class Scene;
class Camera;
} // namespace Loom

// The authored content the gameplay scene reads: colour schemes, level packs, generator sets.
struct GameplayContent {
    ColorConfigContainer colorConfigContainer;
    std::shared_ptr<const Loomkit::LevelPacks::LevelPacksConfig> levelPacksConfig;
    std::vector<LevelGeneratorParameters> generatorParameters;
    // Where the board's sound clips are read (content/audio).
    std::filesystem::path audioFolder;

    // Reads content/skins/colorschemes.json and content/levels/generator.json below the content
    // folder; throws ContentError (or the generator's error) naming the file. The level packs are
    // the configuration loader's `levelPacks`; without one (no framework context) they are read
    // from content/levels/levelpacks.json.
    static std::shared_ptr<const GameplayContent>
    Load(const std::filesystem::path& contentDirectory,
         std::shared_ptr<const Loomkit::LevelPacks::LevelPacksConfig> levelPacks = nullptr);
};

// The ids of generator parameter sets.
std::vector<std::int32_t> ParameterSetIDs(const std::vector<LevelGeneratorParameters>& sets);

// Settings of the gameplay scene.
struct GameplaySceneSettings {
    std::shared_ptr<const GameplayContent> content;
    // The largest board scale; cells are one world unit at scale 1.
    float scaleCap = 1.0f;
    // Half the camera's visible height in world units.
    float orthographicSize = 5.6f;
    float dragThresholdCm = 0.2f;
    // Parameter set of levels generated when no pack entry applies.
    std::int32_t generatedParametersID = 0;
    // The level number of a generated board; unset: a random one.
    std::optional<std::int32_t> generatedLevelNumber;
    // Generator attempts per frame while a board is searched for; unset: as many as fit in the
    // generator's time budget. Runs with a fixed time step set it so that they repeat.
    std::optional<std::int32_t> generationAttemptsPerFrame;
    // Where the board's sounds and haptic ticks go (not owned; must outlive the scene); none plays
    // them through the scene's AudioController.
    IGameplayFeedback* feedbackSink = nullptr;
    // The scene measures the board's safe area itself (the whole screen's); off when an interface
    // element outside the scene does (the gameplay tab's board area).
    bool ownSafeArea = true;
};

// Builds the "Gameplay" scene into the scene being loaded: camera with its pointer hit tester,
// background, controller, factories with their templates, sequencer, movement controller.
void BuildGameplayScene(Loom::Scene& scene, const GameplaySceneSettings& settings);

// The gameplay scene's camera, or null.
Loom::Camera* FindGameplayCamera();

#pragma once

#include "core/GameplayModel.h"
#include "core/SerializedGameplayEventData.h"
#include "engine/base/CallbackList.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "framework/runtime/Singleton.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class LevelView;
namespace Loomkit::Utils::AnimationSequencer {
class AnimationSequencer;
}

// The controller of the gameplay scene: obtains the level's board (from the pack configuration,
// or freshly generated), builds the rules over it and the board views, hands both to the
// movement controller, and reports stars and the win to the facade.
class GameplayController : public Loomkit::Runtime::Singleton<GameplayController> {
public:
    std::shared_ptr<GameplayModel> gameplayModel;
    LevelView* levelView = nullptr;
    bool gameplayInitialized = false;
    // Scene setting: the level pack configuration (may be null: every level is then generated).
    const Loomkit::LevelPacks::LevelPacksConfig* levelPacksConfig = nullptr;
    bool generatorCallbackAttached = false;
    Loomkit::Utils::AnimationSequencer::AnimationSequencer* animationSequencer = nullptr;
    // The parameter set of levels generated when no pack entry applies.
    std::int32_t generatedParametersID = 0;
    // The level number of a generated board; unset: drawn from the shared random source.
    std::optional<std::int32_t> generatedLevelNumber;
    // How many following level numbers a generated board may move on to when every seed of one is
    // refused, before the controller gives up (a parameter set that refuses nearly everything).
    static constexpr std::int32_t MAX_LEVEL_NUMBERS_TRIED = 100;

    // Fired with (stars, star cells) when the win is reported, after the win animation has run.
    Loom::CallbackList<std::int32_t, std::int32_t> WinReported;

    explicit GameplayController(const Loomkit::LevelPacks::LevelPacksConfig* levelPacksConfig = nullptr)
        : levelPacksConfig(levelPacksConfig) {}
    ~GameplayController() override;

    // Installs rules over a board and builds the board views.
    static void Initialize(std::shared_ptr<GameplayModel> gameplayModel, bool hintsEnabled);
    void Setup(std::shared_ptr<GameplayModel> gameplayModel, bool hintsEnabled);
    // Every recorded move of the rules, tip by tip, in its stored form.
    static std::vector<SerializedGameplayEventData> GetHintData();
    // Rules over a board that keep the board alive.
    static std::shared_ptr<GameplayModel> MakeRules(std::shared_ptr<LevelModel> level);

    void OnGenerationComplete(std::shared_ptr<LevelModel> levelModel, std::int32_t seed);
    // Every seed of the level number asked for was refused: from the next frame on the next level
    // number's seeds are searched instead, so the same level number always ends on the same board.
    void OnGenerationExhausted(std::int32_t levelNumber, std::int32_t parametersID);
    void OnGameplayWon();
    void OnAllAnimationsCompleted();
    void OnPointsChanged();

    bool WinWasReported() const { return winReported; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::shared_ptr<LevelModel> LevelFromConfiguration();
    void GenerateBoard(std::int32_t levelNumber);
    Loom::Routine GenerateBoardNextFrame(std::int32_t levelNumber);
    void DetachGenerator();
    Loom::Routine ReportStars();

    // The rules' callbacks, replaced with the rules; the generator's while a board is searched for.
    Loom::Connection pointsChanged;
    Loom::Connection won;
    std::vector<Loom::Connection> generatorConnections;
    // The level number being searched, and how many level numbers were tried for this board.
    std::int32_t searchedLevelNumber = 0;
    std::int32_t levelNumbersTried = 0;
    bool winReported = false;
};

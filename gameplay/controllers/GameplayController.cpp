/*
 * Brings a level onto the board and reports how it ends. Start takes the board from the level
 * editor or the pack configuration, or else subscribes to the generator and searches level numbers
 * until one yields a board. Either way Setup wires the rules, the views and the movement
 * controller together, in that order. Star changes and the win come back as callbacks from the
 * rules, and the win is passed on only once the animation sequencer has finished. Ownership runs
 * from the views through the rules to the board, so none of them outlives what it reads.
 */
#include "gameplay/controllers/GameplayController.h"

#include "core/GameplayEventDataFactory.h"
#include "core/LevelFactory.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/api/LoomApi.h"
#include "gameplay/controllers/MovementAnimationController.h"
#include "gameplay/editor/LevelEditorController.h"
#include "gameplay/generation/LevelGeneratorWrapper.h"
#include "gameplay/sequencer/AnimationSequencer.h"
#include "gameplay/views/LevelView.h"
#include "generation/BakedLevelConfig.h"

#include <limits>

using Loomkit::Api::LoomApi;
using Loomkit::Utils::AnimationSequencer::AnimationSequencer;

namespace {

// "first-last" of a range of ids, or "first" alone.
std::string IdRange(std::int32_t count) {
    // Three entries give "0-2". The count must be at least 1, so callers handle an empty range
    // themselves.
    return count == 1 ? "0" : "0-" + std::to_string(count - 1);
}

// What the configuration lacks for a level pair that has no entry, and what it has instead.
std::string MissingEntry(const Loomkit::LevelPacks::LevelPacksConfig& config, LoomApi::Level level) {
    // Tells apart an unknown pack, a level number past the pack's end and an empty slot. With
    // three packs, asking for pack 7 reports "pack 7 does not exist (packs 0-2 and the star pack
    // ...)".
    const std::string pack = "pack " + std::to_string(level.first);
    const Loomkit::LevelPacks::LevelPackData* data = config.GetPack(level.first);
    if (data == nullptr) {
        const std::string packs = config.NumPacks() == 0
                                      ? "only the star pack "
                                      : "packs " + IdRange(config.NumPacks()) + " and the star pack ";
        return pack + " does not exist (" + packs + std::to_string(Loomkit::LevelPacks::StarPack::ID) + ")";
    }
    if (level.second >= data->NumLevels())
        return pack + " has no level " + std::to_string(level.second) + " (" +
               (data->NumLevels() == 0 ? std::string("it has no levels") : "levels " + IdRange(data->NumLevels())) +
               ")";
    return pack + " level " + std::to_string(level.second) + " is an empty entry";
}

} // namespace

GameplayController::~GameplayController() = default;

// The rules only refer to the board, so the deleter holds a share of it: the board cannot go
// before the rules have been deleted.
std::shared_ptr<GameplayModel> GameplayController::MakeRules(std::shared_ptr<LevelModel> level) {
    auto* rules = new GameplayModel(*level);
    return std::shared_ptr<GameplayModel>(rules, [level](GameplayModel* model) { delete model; });
}

void GameplayController::Start() {
    if (std::shared_ptr<LevelModel> board = LevelFromConfiguration()) {
        const SerializedLevelModel* edited = LevelEditorController::GetPlayedLevel();
        // A board was obtained, so one of the two sources has an entry and this pointer is not
        // null. The choice follows the same order as LevelFromConfiguration, the edited level
        // first.
        const LevelConfig* entry = edited != nullptr ? edited : levelPacksConfig->GetLevel(LoomApi::currentLevel);
        Setup(MakeRules(std::move(board)), entry->isTutorial);
    } else {
        // Both callbacks must be in place before GenerateBoard asks for a board, or an early
        // answer would be lost.
        generatorConnections.push_back(LevelGeneratorWrapper::LevelGenerationComplete.Add(
            [this](std::shared_ptr<LevelModel> level, std::int32_t seed) { OnGenerationComplete(level, seed); }));
        generatorConnections.push_back(LevelGeneratorWrapper::LevelGenerationExhausted.Add(
            [this](std::int32_t levelNumber, std::int32_t setID) { OnGenerationExhausted(levelNumber, setID); }));
        generatorCallbackAttached = true;
        levelNumbersTried = 0;
        GenerateBoard(generatedLevelNumber ? *generatedLevelNumber
                                           : Loom::Random::Range(0, std::numeric_limits<std::int32_t>::max()));
    }
    animationSequencer = AnimationSequencer::InstanceIfExists();
    if (animationSequencer != nullptr)
        KeepConnection(animationSequencer->OnAllSequencesComplete.Add([this] { OnAllAnimationsCompleted(); }));
}

// A null result means "generate a level instead" and is not an error for the caller. Sources are
// tried in order: the edited level, then the configured entry, which is either a stored record or
// a baked seed.
std::shared_ptr<LevelModel> GameplayController::LevelFromConfiguration() {
    // The level editor plays the record it holds.
    if (const SerializedLevelModel* edited = LevelEditorController::GetPlayedLevel()) {
        try {
            return LevelFactory::CreateLevelModel(*edited);
        } catch (const std::exception& error) {
            Loom::Log::Error(std::string("[Gameplay] The edited level cannot be played (") + error.what() +
                             "); a level is generated instead");
            return nullptr;
        }
    }
    const auto level = LoomApi::currentLevel;
    // A negative pack or level number selects no entry and leads to a generated level without a
    // warning.
    if (levelPacksConfig == nullptr || level.first < 0 || level.second < 0)
        return nullptr;
    const LevelConfig* entry = levelPacksConfig->GetLevel(level);
    if (entry == nullptr) {
        Loom::Log::Warning("[Gameplay] " + MissingEntry(*levelPacksConfig, level) + "; playing a generated level");
        return nullptr;
    }
    const std::string where = "pack " + std::to_string(level.first) + " level " + std::to_string(level.second);
    if (const auto* record = dynamic_cast<const SerializedLevelModel*>(entry)) {
        // A record that cannot be built throws; catching it here turns broken content into a
        // logged message and a generated board instead of a failed scene start.
        try {
            return LevelFactory::CreateLevelModel(*record);
        } catch (const std::exception& error) {
            Loom::Log::Error("[Gameplay] The record of " + where + " cannot be played (" + error.what() +
                             "); a level is generated instead");
            return nullptr;
        }
    }
    if (const auto* baked = dynamic_cast<const Loomkit::LevelPacks::BakedLevelConfig*>(entry)) {
        // A baked entry stores no cells, only the seed and parameter set from which the generator
        // rebuilds the board within this call.
        std::shared_ptr<LevelModel> board =
            LevelGeneratorWrapper::GeneratePrebakedLevel(baked->seed, baked->parametersID);
        if (!board)
            Loom::Log::Error("[Gameplay] The baked seed " + std::to_string(baked->seed) + " of parameter set " +
                             std::to_string(baked->parametersID) + " (" + where +
                             ") is refused by the generator; a level is generated instead");
        return board;
    }
    return nullptr;
}

void GameplayController::GenerateBoard(std::int32_t levelNumber) {
    // Recorded before the request, so that a report of exhaustion can be matched to this search.
    searchedLevelNumber = levelNumber;
    ++levelNumbersTried;
    LevelGeneratorWrapper::GenerateLevel(levelNumber, generatedParametersID);
}

void GameplayController::DetachGenerator() {
    generatorCallbackAttached = false;
    generatorConnections.clear(); // the search is over: its callbacks go (also from inside one of them)
}

void GameplayController::OnGenerationComplete(std::shared_ptr<LevelModel> levelModel, std::int32_t) {
    // Detached first, so that boards found by later searches in the scene do not replace this one.
    DetachGenerator();
    // Generated boards start without hints enabled; only a configured or edited level can ask for
    // them through its tutorial flag.
    Setup(MakeRules(std::move(levelModel)), false);
}

void GameplayController::OnGenerationExhausted(std::int32_t levelNumber, std::int32_t parametersID) {
    // Another search of the scene (the baker's) is none of the board's business.
    if (!generatorCallbackAttached || levelNumber != searchedLevelNumber || parametersID != generatedParametersID)
        return;
    const std::string set = std::to_string(parametersID);
    // GenerateBoard counts each attempt as it starts, so the hundredth refused level number ends
    // the search and no further one is asked for.
    if (levelNumbersTried >= MAX_LEVEL_NUMBERS_TRIED) {
        DetachGenerator();
        Loom::Log::Error("[Gameplay] No seed of " + std::to_string(MAX_LEVEL_NUMBERS_TRIED) +
                         " level numbers in a row passes with parameter set " + set + "; no board is shown");
        return;
    }
    // Level numbers are drawn below the largest int; one found past it wraps to 0.
    const std::int32_t next = levelNumber == std::numeric_limits<std::int32_t>::max() ? 0 : levelNumber + 1;
    Loom::Log::Warning("[Gameplay] No seed of level number " + std::to_string(levelNumber) +
                       " passes with parameter set " + set + "; playing level number " + std::to_string(next) +
                       " instead");
    StartRoutine(GenerateBoardNextFrame(next));
}

Loom::Routine GameplayController::GenerateBoardNextFrame(std::int32_t levelNumber) {
    // The search that ended has used this frame's share of generation time.
    co_await Loom::NextFrame();
    GenerateBoard(levelNumber);
}

// Entry point for callers that have rules but no controller at hand. It throws std::logic_error
// when the scene has no controller.
void GameplayController::Initialize(std::shared_ptr<GameplayModel> model, bool hintsEnabled) {
    if (auto* controller = InstanceIfExists())
        controller->Setup(std::move(model), hintsEnabled);
    else
        throw std::logic_error("GameplayController not found in the scene");
}

void GameplayController::Setup(std::shared_ptr<GameplayModel> model, bool hintsEnabled) {
    gameplayModel = std::move(model);
    // Subscribed before the rules initialise, so that nothing is missed.
    pointsChanged = gameplayModel->PointsChanged.Add([this] { OnPointsChanged(); });
    won = gameplayModel->GameplayWon.Add([this] { OnGameplayWon(); });
    gameplayModel->Initialize();
    // Autoplayer waits for this flag before it touches the board.
    gameplayInitialized = true;
    // Points at the rules' board but shares ownership of the rules, so a view that keeps this
    // pointer keeps both alive.
    std::shared_ptr<LevelModel> board(gameplayModel, gameplayModel->levelModel);
    levelView = &LevelViewFactory::CreateLevelView(*board);
    levelView->Initialize(board);
    // Comes last because the movement controller is given the finished level view along with the
    // rules.
    MovementAnimationController::Initialize(*levelView, gameplayModel, hintsEnabled);
}

std::vector<SerializedGameplayEventData> GameplayController::GetHintData() {
    std::vector<SerializedGameplayEventData> hints;
    const GameplayController* controller = InstanceIfExists();
    // Without a controller or rules the list is empty, which looks the same as a board with no
    // moves yet.
    if (controller == nullptr || !controller->gameplayModel)
        return hints;
    for (const auto& [tipID, moves] : controller->gameplayModel->moves)
        for (const GameplayEventData& move : moves)
            hints.push_back(GameplayEventDataFactory::SerializeGameplayEventData(move));
    return hints;
}

void GameplayController::OnPointsChanged() {
    StartRoutine(ReportStars());
}

// The points are read after the wait, so the report carries the values as they stand then, and
// nothing is sent if the rules hold none by that time.
Loom::Routine GameplayController::ReportStars() {
    co_await Loom::WaitForSeconds(0.0f);
    if (gameplayModel && gameplayModel->points)
        LoomApi::StarsChanged(gameplayModel->points->first, gameplayModel->points->second);
}

// Only starts the win animation; the report itself waits for OnAllAnimationsCompleted.
void GameplayController::OnGameplayWon() {
    if (levelView != nullptr)
        levelView->AnimateWin(gameplayModel->moves);
}

void GameplayController::OnAllAnimationsCompleted() {
    // The sequencer also finishes after ordinary moves, so the rules must confirm the win, and the
    // flag keeps later completions from reporting it twice.
    if (winReported || !gameplayModel || !gameplayModel->gameplayWon)
        return;
    // Set before the listeners run, so a completion raised from inside one of them cannot report
    // again.
    winReported = true;
    // A level without points reports 0 stars of 0.
    const auto points = gameplayModel->points.value_or(GameplayModel::Points{0, 0});
    LoomApi::GameplayWon(points.first, points.second);
    WinReported.Dispatch(points.first, points.second);
}

// The generator's events are static and their callbacks hold this controller, so a scene closed in
// the middle of a search must remove them.
void GameplayController::OnDestroy() {
    if (generatorCallbackAttached)
        DetachGenerator();
}

/*
 * Keeps the level in play in the facade's value and carries it through its loads. Every request
 * ends in LoadLevel, which records the level and its source and then starts the coroutine that
 * announces the load, replaces the scene and announces the loaded board. The board's stars and
 * wins come in through StarsChanged and GameplayWon and go out as signals.
 */
#include "progression/gameplay/GameplayModel.h"

#include "engine/app/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/api/LoomApi.h"
#include "framework/runtime/RoutineManager.h"
#include "progression/levelpacks/LevelPacksModel.h"

#include <algorithm>

namespace Loomkit::Gameplay {

GameplayModel::~GameplayModel() {
    // A load still running must not reach a model that is gone.
    for (const Loom::RoutineHandle& load : loads)
        load.Stop();
}

LevelID GameplayModel::currentLevel() const {
    return Api::LoomApi::currentLevel;
}

bool GameplayModel::LoadLevel(const LevelID& level, bool force, Analytics::GameStartSource source) {
    if (!ValidateLevel(level))
        return false;
    if (!force && level == currentLevel())
        return false;
    // The level is stored before the routine starts, because the coroutine takes no argument and
    // reads currentLevel() at each dispatch.
    Api::LoomApi::currentLevel = level;
    startSource = source;
    // Finished handles are dropped here, so the list doesn't grow with each load and the
    // destructor stops what may still run.
    std::erase_if(loads, [](const Loom::RoutineHandle& load) { return !load.IsRunning(); });
    loads.push_back(Runtime::RoutineManager::StartRoutine(LoadGameplayCor()));
    return true;
}

Loom::Routine GameplayModel::LoadGameplayCor() {
    loadingGameplay->Dispatch(currentLevel());
    co_await Loom::WaitForSeconds(LOAD_DELAY);
    // No loading indicator: the scene is replaced in the next frame, and an indicator flashing for it
    // would only stand over the leaving window and the new board.
    const Loom::AsyncOperation load = Loom::SceneManager::LoadSceneAsync(GAMEPLAY_SCENE, Loom::LoadSceneMode::Replace);
    co_await load;
    if (Loom::Scene* gameplay = Loom::SceneManager::GetSceneByName(GAMEPLAY_SCENE))
        Loom::SceneManager::SetActiveScene(*gameplay);
    co_await Loom::EndOfFrame();
    Loom::Log::Info("[Gameplay] Level " + currentLevel().ToString() + " loaded at frame " +
                    std::to_string(Loom::FrameLoop::Main().FrameCount()));
    gameplayLoaded->Dispatch(currentLevel());
}

void GameplayModel::RestartLevel(std::optional<Analytics::GameStartSource> source) {
    // Forced, since the level equals the one in play and would be refused otherwise. Before the
    // first load (-1, -1) fails validation and nothing starts.
    LoadLevel(currentLevel(), true, source.value_or(startSource));
}

bool GameplayModel::LoadNextLevel(Analytics::GameStartSource source) {
    const std::optional<LevelID> next = levelPacksModel->NextLevel(currentLevel());
    if (!next)
        return false;
    Loom::Log::Info("[Gameplay] Next level " + next->ToString());
    LoadLevel(*next, false, source);
    return true;
}

void GameplayModel::GameplayWon(int stars, int totalStars) {
    const LevelID level = currentLevel();
    Loom::Log::Info("[Gameplay] Level won: " + std::to_string(stars) + "/" + std::to_string(totalStars) +
                    " stars at frame " + std::to_string(Loom::FrameLoop::Main().FrameCount()));
    // Replacing the record frees the previous one, so a pointer from winData() or from the signal
    // holds until the next win.
    lastWin = std::make_unique<GameplayWinData>(level.first, level.second, stars, totalStars);
    gameplayWon->Dispatch(lastWin.get());
}

void GameplayModel::StarsChanged(int stars, int totalStars) {
    starsChangedSignal->Dispatch(stars, totalStars);
}

} // namespace Loomkit::Gameplay

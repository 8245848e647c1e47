#pragma once

#include "engine/routine/Routine.h"
#include "framework/api/IGameplayFlow.h"
#include "framework/context/Injector.h"
#include "progression/gameplay/GameplayFlowSignals.h"
#include "progression/levelpacks/LevelPacksModel.h"

#include <memory>
#include <optional>

namespace Loomkit::Gameplay {

// The gameplay flow: which level is in play, loading a level into the "Gameplay" scene,
// restarting it, going on to the next one, and turning the board's win into a win record.
class GameplayModel : public Api::IGameplayFlow {
public:
    static constexpr const char* GAMEPLAY_SCENE = "Gameplay";
    // The scene is replaced this long after a load is asked for: a window over the board (the
    // result window) has left by then, so the old board is never seen half taken down under it.
    static constexpr float LOAD_DELAY = 0.3f;

    LoadingGameplaySignal* loadingGameplay = nullptr;
    GameplayLoadedSignal* gameplayLoaded = nullptr;
    StarsChangedSignal* starsChangedSignal = nullptr;
    GameplayWonSignal* gameplayWon = nullptr;
    LevelPacks::LevelPacksModel* levelPacksModel = nullptr;
    void Inject(Context::Injector& inject) {
        inject(loadingGameplay)(gameplayLoaded)(starsChangedSignal)(gameplayWon)(levelPacksModel);
    }

    ~GameplayModel() override;

    // The level in play (the facade's value); (-1, -1) before the first load.
    LevelID currentLevel() const;
    // The last win, or none before the first.
    GameplayWinData* winData() const { return lastWin.get(); }

    // Where the level in play (or the one loading) was started from; AppStart until a request says.
    Analytics::GameStartSource gameStartSource() const { return startSource; }

    // Starts loading `level`, asked for from `source`; false for a level with a negative member,
    // and for the level in play unless `force`.
    bool LoadLevel(const LevelID& level, bool force, Analytics::GameStartSource source);
    // Without a source the level keeps the one it was started from.
    void RestartLevel(std::optional<Analytics::GameStartSource> source);
    // False when the level in play is the last one.
    bool LoadNextLevel(Analytics::GameStartSource source);
    void GameplayWon(int stars, int totalStars) override;
    void StarsChanged(int stars, int totalStars) override;

    static bool ValidateLevel(const LevelID& level) { return level.first >= 0 && level.second >= 0; }

private:
    Loom::Routine LoadGameplayCor();

    std::unique_ptr<GameplayWinData> lastWin;
    Analytics::GameStartSource startSource = Analytics::GameStartSource::AppStart;
    std::vector<Loom::RoutineHandle> loads;
};

} // namespace Loomkit::Gameplay

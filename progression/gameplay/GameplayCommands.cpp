#include "progression/gameplay/GameplayCommands.h"

#include "engine/base/Log.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "progression/levelpacks/StarPackModel.h"

namespace Loomkit::Gameplay {

void ContinueGameplayCommand::Execute() {
    if (!gameplayModel->LoadNextLevel(source))
        showTab->Dispatch(Tabs::TabType::LevelPacks);
}

void SaveLevelCompletedCommand::Execute() {
    // A generated board outside the level packs has no progress to record.
    const LevelID level{gameplayWinData->packID, gameplayWinData->levelID};
    if (!GameplayModel::ValidateLevel(level))
        return;
    if (!levelPacksModel->IsLevelConfigured(level.first, level.second)) {
        Loom::Log::Info("[Gameplay] Level " + level.ToString() + " is not in the level packs: its win is not stored");
        return;
    }
    const int startValue = starPackModel->CurrentStarsToNextLevel();
    const int totalValue = starPackModel->TotalStarsToNextLevel();
    const int before = starPackModel->CurrentLevel();
    levelPacksModel->SetLevelCompleted(gameplayWinData->packID, gameplayWinData->levelID, gameplayWinData->stars);
    const int endValue = starPackModel->CurrentStarsToNextLevel();
    const int after = starPackModel->CurrentLevel();

    auto bar = std::make_unique<StarLevelWinData>();
    bar->startValue = startValue;
    bar->totalValue = totalValue;
    // Only a real next star level is a change: winning a star level itself leaves the star pack
    // with none in play (-1), which is no star level to offer and no reason to fill the bar.
    if (after == before || after < 0) {
        bar->endValue = endValue;
    } else {
        bar->endValue = totalValue;
        bar->starLevelID = after;
    }
    gameplayWinData->starLevelWinData = std::move(bar);
}

} // namespace Loomkit::Gameplay

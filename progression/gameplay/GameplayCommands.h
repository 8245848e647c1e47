#pragma once

#include "framework/context/LoomCommand.h"
#include "framework/tabs/ShowTabCommand.h"
#include "progression/gameplay/GameplayModel.h"
#include "progression/levelpacks/StarPackModel.h"

namespace Loomkit::Gameplay {

class LoadGameplayCommand : public Context::LoomCommand {
public:
    GameplayModel* gameplayModel = nullptr;
    LevelID level;
    Analytics::GameStartSource source = Analytics::GameStartSource::AppStart;
    void Inject(Context::Injector& inject) override { inject(gameplayModel)(level)(source); }
    void Execute() override { gameplayModel->LoadLevel(level, false, source); }
};

// Also run by a change of skin, which says nothing of where from: the level keeps its source.
class RestartGameplayCommand : public Context::LoomCommand {
public:
    GameplayModel* gameplayModel = nullptr;
    std::optional<Analytics::GameStartSource> source;
    void Inject(Context::Injector& inject) override { inject(gameplayModel)(source); }
    void Execute() override { gameplayModel->RestartLevel(source); }
};

// The next level, or the level packs after the last one.
class ContinueGameplayCommand : public Context::LoomCommand {
public:
    GameplayModel* gameplayModel = nullptr;
    Tabs::ShowTabSignal* showTab = nullptr;
    Analytics::GameStartSource source = Analytics::GameStartSource::AppStart;
    void Inject(Context::Injector& inject) override { inject(gameplayModel)(showTab)(source); }
    void Execute() override;
};

// Stores the won level's result and fills the win record's star pack bar.
class SaveLevelCompletedCommand : public Context::LoomCommand {
public:
    // The model owns this record; Execute writes the bar into it, so other holders of the pointer
    // see the bar too.
    GameplayWinData* gameplayWinData = nullptr;
    LevelPacks::LevelPacksModel* levelPacksModel = nullptr;
    LevelPacks::StarPackModel* starPackModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(gameplayWinData)(levelPacksModel)(starPackModel); }
    void Execute() override;
};

} // namespace Loomkit::Gameplay

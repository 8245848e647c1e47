/*
 * Turns flow signals into calls on the gameplay model and the saved progress. Execute uses the
 * injected pointers without checking them, so Inject has to run first.
 */
#pragma once

#include "framework/context/LoomCommand.h"
#include "framework/tabs/ShowTabCommand.h"
#include "progression/gameplay/GameplayModel.h"
#include "progression/levelpacks/StarPackModel.h"

namespace Loomkit::Gameplay {

// Loads the injected level without force, so a request for the level already in play changes
// nothing.
class LoadGameplayCommand : public Context::LoomCommand {
public:
    GameplayModel* gameplayModel = nullptr;
    LevelID level;
    void Inject(Context::Injector& inject) override { inject(gameplayModel)(level); }
    void Execute() override { gameplayModel->LoadLevel(level, false); }
};

// Reloads the level in play; the model forces the load, which it would otherwise turn down.
class RestartGameplayCommand : public Context::LoomCommand {
public:
    GameplayModel* gameplayModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(gameplayModel); }
    void Execute() override { gameplayModel->RestartLevel(); }
};

// The next level, or the level packs after the last one.
class ContinueGameplayCommand : public Context::LoomCommand {
public:
    GameplayModel* gameplayModel = nullptr;
    Tabs::ShowTabSignal* showTab = nullptr;
    void Inject(Context::Injector& inject) override { inject(gameplayModel)(showTab); }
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

#pragma once

#include "framework/context/ContextModule.h"
#include "framework/context/LoomMediator.h"
#include "framework/context/LoomView.h"
#include "framework/tabs/FTUERefreshSignal.h"
#include "progression/levelpacks/LevelPacksModel.h"

namespace Loomkit::FTUE {

// The first-time experience: a new player plays the leading tutorial levels of pack 0 without the
// tab bar; the model says whether that phase lasts and announces its end once.
class FTUEModel {
public:
    LevelPacks::LevelPacksModel* levelPacksModel = nullptr;
    LevelPacks::LevelPacksConfig* levelPacksConfig = nullptr;
    Gameplay::GameplayLoadedSignal* gameplayLoaded = nullptr;
    FTUERefreshSignal* ftueRefresh = nullptr;
    void Inject(Context::Injector& inject) { inject(levelPacksModel)(levelPacksConfig)(gameplayLoaded)(ftueRefresh); }

    void Init();
    bool IsFTUE() const { return isFTUE; }
    // The leading tutorial levels of pack 0; 0 when there are none, or when every level is one.
    int NumFTUELevels() const;
    bool CalculateFTUE() const;

private:
    bool isFTUE = false;
    Context::SignalConnection loaded;
};

// Put on the tab bar: hidden while the first-time experience is on.
class FTUETabBar : public Context::LoomView {};

class FTUETabBarMediator : public Context::LoomMediator<FTUETabBar> {
public:
    FTUEModel* ftueModel = nullptr;
    FTUERefreshSignal* ftueRefresh = nullptr;
    void Inject(Context::Injector& inject) override { inject(ftueModel)(ftueRefresh); }
    void OnRegister() override;
    void OnRemove() override { refreshed = {}; }

private:
    Context::SignalConnection refreshed;
};

class FTUEModule : public Context::ContextModule {
public:
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::FTUE

#pragma once

#include "framework/audio/AudioSettingsModel.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomCommand.h"
#include "framework/tabs/TabType.h"
#include "progression/gameplay/GameplayFlowSignals.h"
#include "services/analytics/IAnalyticsService.h"

namespace Loomkit::Analytics {

// Base of the commands that turn a signal into an analytics event.
class AnalyticsCommand : public Context::LoomCommand {
public:
    IAnalyticsService* analyticsService = nullptr;
    void Inject(Context::Injector& inject) override { inject(analyticsService); }
};

// "GameStart" when a level has been loaded: where it was started from, the level, the skin and
// the sound settings. It stays out of the built-in service. The game time counts from here.
class GameStartAnalyticsCommand : public AnalyticsCommand {
public:
    Audio::AudioSettingsModel* audioSettingsModel = nullptr;
    void Inject(Context::Injector& inject) override {
        AnalyticsCommand::Inject(inject);
        inject(audioSettingsModel);
    }
    void Execute() override;
};

// "GameEnd" when a level is won: the win record's level and stars, the skin, and the seconds of
// game time since the last "GameStart".
class GameEndAnalyticsCommand : public AnalyticsCommand {
public:
    Gameplay::GameplayWinData* gameplayWinData = nullptr;
    void Inject(Context::Injector& inject) override {
        inject(gameplayWinData);
        AnalyticsCommand::Inject(inject);
    }
    void Execute() override;
};

// "TabChange" when a tab other than the last one starts showing. It stays out of the built-in
// service.
class TabChangeAnalyticsCommand : public AnalyticsCommand {
public:
    Tabs::TabType tabType = Tabs::TabType::Gameplay;
    void Inject(Context::Injector& inject) override {
        inject(tabType);
        AnalyticsCommand::Inject(inject);
    }
    void Execute() override;
};

} // namespace Loomkit::Analytics

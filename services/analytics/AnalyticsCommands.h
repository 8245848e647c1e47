#pragma once

#include "framework/analytics/IAnalyticsService.h"
#include "framework/audio/AdSignals.h"
#include "framework/audio/AudioSettingsModel.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomCommand.h"
#include "framework/tabs/TabType.h"
#include "framework/windows/Window.h"
#include "progression/gameplay/GameplayFlowSignals.h"
#include "progression/gameplay/GameplayModel.h"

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
    // Where the level was started from comes with its start request, to the gameplay flow.
    Gameplay::GameplayModel* gameplayModel = nullptr;
    void Inject(Context::Injector& inject) override {
        AnalyticsCommand::Inject(inject);
        inject(audioSettingsModel)(gameplayModel);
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

// Base of the commands that report a window of kind T being shown; any other window logs nothing.
template <typename T> class WindowAnalyticsCommand : public AnalyticsCommand {
public:
    Windows::Window* window = nullptr;
    void Inject(Context::Injector& inject) override {
        inject(window);
        AnalyticsCommand::Inject(inject);
    }
    void Execute() override {
        if (window != nullptr && typeid(*window) == typeid(T))
            LogWindowEvent(static_cast<T&>(*window));
    }

protected:
    virtual void LogWindowEvent(T& shown) = 0;
};

// "NoHintsWindowShow" with the level in play.
class NoHintsWindowShowAnalyticsCommand;
// "DailyBonusWindowShow" with the window's bonus day.
class DailyBonusWindowAnalyticsCommand;
// "RaterWindowShow".
class RaterWindowShowAnalyticsCommand;

// "AdShow": where and by which provider an ad started.
class AdShownAnalyticsCommand : public AnalyticsCommand {
public:
    Ads::AdShowData data;
    void Inject(Context::Injector& inject) override {
        inject(data);
        AnalyticsCommand::Inject(inject);
    }
    void Execute() override;
};

// "AdComplete": where, by which provider and how an ad ended.
class AdCompleteAnalyticsCommand : public AnalyticsCommand {
public:
    Ads::AdResultData data;
    void Inject(Context::Injector& inject) override {
        inject(data);
        AnalyticsCommand::Inject(inject);
    }
    void Execute() override;
};

} // namespace Loomkit::Analytics

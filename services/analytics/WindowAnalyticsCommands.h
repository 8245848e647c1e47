/*
 * Declares the commands that log the showing of four kinds of window. The base template receives
 * the window by injection, compares its dynamic type with T and passes it on as a T, so a subclass
 * supplies only the event and any further dependency it needs.
 */
#pragma once

#include "economy/dailybonus/DailyBonusViews.h"
#include "economy/nohints/NoHintsWindow.h"
#include "framework/settings/SettingsViews.h"
#include "framework/tabs/TabModel.h"
#include "services/analytics/AnalyticsCommands.h"
#include "services/rater/RaterWindow.h"

namespace Loomkit::Analytics {

class NoHintsWindowShowAnalyticsCommand : public WindowAnalyticsCommand<NoHints::NoHintsWindow> {
protected:
    void LogWindowEvent(NoHints::NoHintsWindow&) override;
};

class DailyBonusWindowAnalyticsCommand : public WindowAnalyticsCommand<DailyBonus::DailyBonusWindow> {
protected:
    void LogWindowEvent(DailyBonus::DailyBonusWindow& shown) override;
};

// "SettingsWindowShow" with the tab the window was opened over.
class SettingsWindowAnalyticsCommand : public WindowAnalyticsCommand<Settings::SettingsWindow> {
public:
    Tabs::TabModel* tabModel = nullptr;
    void Inject(Context::Injector& inject) override {
        // The base call fills in window and analyticsService. Without it window would stay null
        // and Execute would quietly log nothing.
        WindowAnalyticsCommand::Inject(inject);
        inject(tabModel);
    }

protected:
    void LogWindowEvent(Settings::SettingsWindow&) override;
};

class RaterWindowShowAnalyticsCommand : public WindowAnalyticsCommand<Rater::RaterWindow> {
protected:
    void LogWindowEvent(Rater::RaterWindow&) override;
};

} // namespace Loomkit::Analytics

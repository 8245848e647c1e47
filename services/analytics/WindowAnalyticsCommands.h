#pragma once

#include "economy/dailybonus/DailyBonusViews.h"
#include "economy/nohints/NoHintsWindow.h"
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

class RaterWindowShowAnalyticsCommand : public WindowAnalyticsCommand<Rater::RaterWindow> {
protected:
    void LogWindowEvent(Rater::RaterWindow&) override;
};

} // namespace Loomkit::Analytics

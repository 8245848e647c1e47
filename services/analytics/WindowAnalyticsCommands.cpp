/*
 * Builds the events for shown windows and for ads. The window commands are reached through the
 * base template's Execute, which has already matched the window's exact type, while the two ad
 * commands override Execute themselves and log whatever data was injected.
 */
#include "services/analytics/WindowAnalyticsCommands.h"

#include "framework/api/LoomApi.h"
#include "framework/analytics/AnalyticsEvent.h"

namespace Loomkit::Analytics {

// The window is not consulted: pack and level come from the global currentLevel as it stands when
// the window is shown.
void NoHintsWindowShowAnalyticsCommand::LogWindowEvent(NoHints::NoHintsWindow&) {
    const auto& level = Api::LoomApi::currentLevel;
    analyticsService->LogEvent(AnalyticsEvent::Standard("NoHintsWindowShow")
                                   .Parameter("packID", level.first)
                                   .Parameter("levelID", level.second));
}

// The day is read from the window itself, so it must be set before the shown signal runs this
// command.
void DailyBonusWindowAnalyticsCommand::LogWindowEvent(DailyBonus::DailyBonusWindow& shown) {
    analyticsService->LogEvent(AnalyticsEvent::Standard("DailyBonusWindowShow").Parameter("day", shown.day));
}

void SettingsWindowAnalyticsCommand::LogWindowEvent(Settings::SettingsWindow&) {
    analyticsService->LogEvent(
        AnalyticsEvent::Standard("SettingsWindowShow").Parameter("tab", Tabs::ToString(tabModel->currentTab)));
}

void RaterWindowShowAnalyticsCommand::LogWindowEvent(Rater::RaterWindow&) {
    analyticsService->LogEvent(AnalyticsEvent::Standard("RaterWindowShow"));
}

void AdShownAnalyticsCommand::Execute() {
    analyticsService->LogEvent(AnalyticsEvent::Standard("AdShow")
                                   .Parameter("placement", Ads::ToString(data.placement))
                                   .Parameter("provider", data.provider));
}

void AdCompleteAnalyticsCommand::Execute() {
    analyticsService->LogEvent(AnalyticsEvent::Standard("AdComplete")
                                   .Parameter("placement", Ads::ToString(data.placement))
                                   .Parameter("provider", data.provider)
                                   .Parameter("result", Ads::ToString(data.result)));
}

} // namespace Loomkit::Analytics

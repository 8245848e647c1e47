/*
 * Logs the back-to-game prompt, deep links and notification clicks, each command copying its
 * injected data or the current tab into one event.
 */
#include "services/analytics/ServiceAnalyticsCommands.h"

#include "framework/analytics/AnalyticsEvent.h"

namespace Loomkit::Analytics {

void BackToGameAnalyticsCommand::Execute() {
    analyticsService->LogEvent(
        AnalyticsEvent::Standard("BackToGameShow").Parameter("tab", Tabs::ToString(tabModel->currentTab)));
}

void DeepLinkInitializedAnalyticsCommand::Execute() {
    // Set before the event, so the property is already in place when "DeepLinkInit" is logged.
    analyticsService->SetUserProperty("UA_Source", installOrigin);
    analyticsService->LogEvent(AnalyticsEvent::Standard("DeepLinkInit").Parameter("installOrigin", installOrigin));
}

void DeepLinkCallbackAnalyticsCommand::Execute() {
    analyticsService->LogEvent(AnalyticsEvent::Standard("DeepLinkCLick").Parameter("origin", origin));
}

void NotificationClickedAnalyticsEvent::Execute() {
    analyticsService->LogEvent(
        AnalyticsEvent::Standard("NotificationClick").Parameter("id", data.id).Parameter("time", data.time));
}

} // namespace Loomkit::Analytics

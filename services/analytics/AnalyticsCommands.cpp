/*
 * Turns level starts, level wins and tab changes into analytics events. Each command runs with its
 * fields already injected, builds one event and hands it to the analytics service. What has to
 * last between events lives in the static AnalyticsDataHelper: the start command stamps the time
 * that the end command measures from, and the tab command keeps the last tab it logged.
 */
#include "services/analytics/AnalyticsCommands.h"

#include "framework/api/LoomApi.h"
#include "services/analytics/AnalyticsDataHelper.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/EngineAnalyticsService.h"

namespace Loomkit::Analytics {

void GameStartAnalyticsCommand::Execute() {
    const auto level = Api::LoomApi::currentLevel;
    analyticsService->LogEvent(AnalyticsEvent::Standard("GameStart")
                                   .Parameter("source", ToString(gameplayModel->gameStartSource()))
                                   .Parameter("packID", level.first)
                                   .Parameter("levelID", level.second)
                                   .Parameter("skin", Api::LoomApi::currentSkin)
                                   .Parameter("music", audioSettingsModel->MusicEnabled())
                                   .Parameter("sfx", audioSettingsModel->SfxEnabled())
                                   .DontLogTo(EngineAnalyticsService::SERVICE_ID));
    // GameTime subtracts this stamp from the same clock: a start at 12.5 s and a win at 40 s
    // report a "time" of 27.5.
    AnalyticsDataHelper::gameStartTimestamp = AnalyticsDataHelper::SecondsSinceStart();
}

void GameEndAnalyticsCommand::Execute() {
    analyticsService->LogEvent(AnalyticsEvent::Standard("GameEnd")
                                   .Parameter("packID", gameplayWinData->packID)
                                   .Parameter("levelID", gameplayWinData->levelID)
                                   .Parameter("totalStars", gameplayWinData->totalStars)
                                   .Parameter("stars", gameplayWinData->stars)
                                   .Parameter("skin", Api::LoomApi::currentSkin)
                                   .Parameter("time", AnalyticsDataHelper::GameTime()));
}

void TabChangeAnalyticsCommand::Execute() {
    // previousTab begins as Gameplay, so a first showing of the gameplay tab logs nothing either.
    if (tabType == AnalyticsDataHelper::previousTab)
        return;
    analyticsService->LogEvent(AnalyticsEvent::Standard("TabChange")
                                   .Parameter("from", Tabs::ToString(AnalyticsDataHelper::previousTab))
                                   .Parameter("to", Tabs::ToString(tabType))
                                   .DontLogTo(EngineAnalyticsService::SERVICE_ID));
    // Has to come after the event, which still reads the old value for "from".
    AnalyticsDataHelper::previousTab = tabType;
}

} // namespace Loomkit::Analytics

#include "services/analytics/AnalyticsDataHelper.h"

#include "engine/app/Time.h"

namespace Loomkit::Analytics {

const char* ToString(GameStartSource source) {
    switch (source) {
    case GameStartSource::AppStart:
        return "AppStart";
    case GameStartSource::LevelButton:
        return "LevelButton";
    case GameStartSource::GameplayRestart:
        return "GameplayRestart";
    case GameStartSource::ResultRestart:
        return "ResultRestart";
    case GameStartSource::ResultContinue:
        return "ResultContinue";
    case GameStartSource::ResultPlayStar:
        return "ResultPlayStar";
    }
    return "Unknown";
}

float AnalyticsDataHelper::SecondsSinceStart() {
    return Loom::Time::time();
}

void AnalyticsDataHelper::Reset() {
    gameStartSource = GameStartSource::AppStart;
    gameStartTimestamp = 0.0f;
    previousTab = Tabs::TabType::Gameplay;
}

} // namespace Loomkit::Analytics

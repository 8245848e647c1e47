/*
 * Gives the analytics commands the frame loop's clock and puts their shared static state back to
 * its starting values.
 */
#include "services/analytics/AnalyticsDataHelper.h"

#include "engine/app/Time.h"

namespace Loomkit::Analytics {

float AnalyticsDataHelper::SecondsSinceStart() {
    return Loom::Time::time();
}

void AnalyticsDataHelper::Reset() {
    gameStartTimestamp = 0.0f;
    previousTab = Tabs::TabType::Gameplay;
}

} // namespace Loomkit::Analytics

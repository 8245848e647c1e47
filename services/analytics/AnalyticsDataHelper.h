#pragma once

#include "framework/tabs/TabType.h"

namespace Loomkit::Analytics {

// What the analytics commands keep between their events for the whole run. Where a level was
// started from is not kept here: it comes with the level's start (GameplayModel::gameStartSource).
class AnalyticsDataHelper {
public:
    // Game seconds since the application started, at the last "GameStart".
    static inline float gameStartTimestamp = 0.0f;
    // The tab of the last "TabChange" (the game opens on the board).
    static inline Tabs::TabType previousTab = Tabs::TabType::Gameplay;

    // Seconds of game time since the application started (the frame loop's clock, so a run with
    // a fixed time step reports the same times every time).
    static float SecondsSinceStart();
    // Seconds since the last "GameStart".
    static float GameTime() { return SecondsSinceStart() - gameStartTimestamp; }

    // Back to the values of a fresh run (tests).
    static void Reset();
};

} // namespace Loomkit::Analytics

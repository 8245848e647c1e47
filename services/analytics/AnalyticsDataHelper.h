#pragma once

#include "framework/tabs/TabType.h"

namespace Loomkit::Analytics {

// Where the level in play was started from; the buttons that start levels set it.
enum class GameStartSource {
    AppStart = 0,
    LevelButton = 1,
    GameplayRestart = 2,
    ResultRestart = 3,
    ResultContinue = 4,
    ResultPlayStar = 5
};
const char* ToString(GameStartSource source);

// What the analytics events of several features share for the whole run.
class AnalyticsDataHelper {
public:
    static inline GameStartSource gameStartSource = GameStartSource::AppStart;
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

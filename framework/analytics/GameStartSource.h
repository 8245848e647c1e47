#pragma once

namespace Loomkit::Analytics {

// Where a level was started from, as "GameStart" reports it. It travels with the request that
// starts the level (the level button's load, the restart and continue signals, the star level's
// load) to the gameplay flow, which keeps it for the level in play.
enum class GameStartSource {
    AppStart = 0,
    LevelButton = 1,
    GameplayRestart = 2,
    ResultRestart = 3,
    ResultContinue = 4,
    ResultPlayStar = 5
};
const char* ToString(GameStartSource source);

} // namespace Loomkit::Analytics

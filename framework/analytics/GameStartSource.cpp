/*
 * Turns a start source into the text of its enumerator's name.
 */
#include "framework/analytics/GameStartSource.h"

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
    // Reached only by a value outside the enumerators, such as a cast 6. Without a default case,
    // compilers can warn about an enumerator missing above.
    return "Unknown";
}

} // namespace Loomkit::Analytics

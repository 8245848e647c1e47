/*
 * Gives each board sound a fixed text name.
 */
#include "gameplay/GameplayFeedback.h"

std::string_view ToString(GameplaySound sound) {
    switch (sound) {
    case GameplaySound::Move:
        return "Move";
    case GameplaySound::SingleUndo:
        return "SingleUndo";
    case GameplaySound::ChainUndo:
        return "ChainUndo";
    case GameplaySound::Destination:
        return "Destination";
    case GameplaySound::Star:
        return "Star";
    case GameplaySound::Teleport:
        return "Teleport";
    case GameplaySound::Win:
        return "Win";
    }
    // Reached only by a value outside the enumerators; without a default case, compilers can warn
    // about an unhandled one.
    return "Unknown";
}

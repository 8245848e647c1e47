#pragma once

#include "framework/api/GameplaySignals.h"
#include "framework/context/LoomSignal.h"

#include <memory>

namespace Loomkit::Gameplay {

// The star pack's bar on the result window: stars towards the next star level before and after
// a win, out of how many it needs; the star level the win opened, or -1.
class StarLevelWinData {
public:
    int startValue = 0;
    int endValue = 0;
    int totalValue = 0;
    int starLevelID = -1;
};

// The record of one won level.
class GameplayWinData {
public:
    GameplayWinData(int packID, int levelID, int stars, int totalStars)
        : packID(packID), levelID(levelID), stars(stars), totalStars(totalStars) {}

    const int packID;
    const int levelID;
    // Star cells filled on the board, out of the board's star cells.
    const int stars;
    const int totalStars;
    // Filled in once the completion is stored; none until then.
    std::unique_ptr<StarLevelWinData> starLevelWinData;
};

// A level starts loading (its payload is the level).
class LoadingGameplaySignal : public Context::LoomSignal<LevelID> {};
// The board's stars changed: stars collected, stars on the board.
class StarsChangedSignal : public Context::LoomSignal<int, int> {};
// The level in play was won.
class GameplayWonSignal : public Context::LoomSignal<GameplayWinData*> {};
// The level in play starts again / the next one starts; each says where it was asked from.
class RestartGameplaySignal : public Context::LoomSignal<Analytics::GameStartSource> {};
class ContinueGameplaySignal : public Context::LoomSignal<Analytics::GameStartSource> {};

} // namespace Loomkit::Gameplay

#pragma once

#include "core/SerializedLevelModel.h"

#include <cstdint>
#include <string>
#include <vector>

// The outcome of playing a record's stored hint paths with the rules.
struct HintReplayResult {
    // Every destination is filled once the steps have been played.
    bool won = false;
    // Steps carried out before the replay ended or stopped.
    std::int32_t stepsPlayed = 0;
    // Tips the record stores no hint step for: the hint solver cannot serve such a level.
    std::vector<std::int32_t> tipsWithoutHints;
    // Why the replay stopped or did not win, naming the hint entry ("serializedHints[4]: ...");
    // empty when the hints win.
    std::string problem;
};

// Plays the stored hints of a record, in record order, on a fresh level with the rules, checking
// that each step starts on its stored source tile, is allowed, and reaches its stored
// destination. This is how a level's solution is proven before it is shipped.
class HintReplay {
public:
    static HintReplayResult Replay(const SerializedLevelModel& record);
};

#pragma once

namespace Loom {

// The clock of the main frame loop, sampled once per frame: every reader in one frame sees
// the same values.
class Time {
public:
    // Frames begun so far (0 before the first frame, n inside the n-th frame).
    static int frameCount();
    // Game time in seconds at the current frame: the sum of all frame deltas so far.
    static float time();
    // Game time the current frame advanced by.
    static float deltaTime();
    // Real seconds since start-up, read now (not sampled per frame).
    static float realtimeSinceStartup();
};

} // namespace Loom

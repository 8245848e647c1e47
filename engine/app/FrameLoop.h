#pragma once

#include "engine/base/CallbackList.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Loom {

// The steps of one frame, run in this order every frame.
enum class FramePhase { Input, Update, Routines, Tweens, LateUpdate, Render, EndOfFrame };
inline constexpr int FramePhaseCount = 7;
const char* ToString(FramePhase phase);

// Handle of one system added to a frame loop; `RemoveSystem` takes it back.
struct SystemHandle {
    FramePhase phase = FramePhase::Input;
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

// Runs the frame: each phase calls its systems in the order they were added. Systems added
// while a phase runs take part from their next turn; a system removed while a phase runs is
// not called after its removal. Nothing allocates per frame once the systems are in place.
//
// `Main()` is the loop the engine and the game run on; `Time` reports its clock. Other loops
// can be made (tests of the loop itself) and keep their own clock.
class FrameLoop {
public:
    FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    static FrameLoop& Main();

    SystemHandle AddSystem(FramePhase phase, std::function<void()> system);
    // Unknown or already removed handles are ignored; reports whether one was removed.
    bool RemoveSystem(SystemHandle handle);

    // Runs one frame whose game time advances by `deltaTime` seconds (must be >= 0).
    void Step(float deltaTime);
    // Runs one frame: with a fixed time step set, it advances by that; otherwise by the real
    // time elapsed since the previous frame (0 for the first frame), capped at `maximumDeltaTime`.
    void Step();
    // Runs `frames` frames of `deltaTime` seconds each.
    void Run(int frames, float deltaTime);

    void SetFixedDeltaTime(std::optional<float> deltaTime);
    std::optional<float> GetFixedDeltaTime() const { return fixedDeltaTime; }
    float maximumDeltaTime = 0.25f;

    // Fired after every phase, outside any system: the safe point where deferred structural
    // changes (destroying objects) are carried out.
    CallbackList<FramePhase> PhaseEnded;

    // Clock. Frame 0 is "before the first frame"; inside the n-th frame FrameCount() is n and
    // GameTime() is the sum of the deltas of frames 1..n.
    int FrameCount() const { return frameCount; }
    double GameTime() const { return gameTime; }
    float DeltaTime() const { return deltaTime; }
    double RealtimeSinceStartup() const;
    bool IsInFrame() const { return inFrame; }
    // The phase running now (meaningful only while IsInFrame()).
    FramePhase CurrentPhase() const { return currentPhase; }

    // Back to frame 0 and game time 0; systems stay. For tests and restarts.
    void ResetClock();

private:
    struct System {
        std::uint64_t id;
        std::function<void()> function;
    };
    struct PhaseSystems {
        std::vector<System> systems;
        bool hasRemoved = false;
    };

    void RunPhase(FramePhase phase);

    std::array<PhaseSystems, FramePhaseCount> phases;
    std::uint64_t lastId = 0;
    std::optional<float> fixedDeltaTime;
    int frameCount = 0;
    double gameTime = 0.0;
    float deltaTime = 0.0f;
    bool inFrame = false;
    FramePhase currentPhase = FramePhase::Input;
    std::chrono::steady_clock::time_point startup;
    std::optional<std::chrono::steady_clock::time_point> previousRealFrame;
};

} // namespace Loom

#pragma once

#include <cstdint>

namespace Loomkit::Utils::AnimationSequencer {

// The game clock as the sequencer sees it: the current frame and the game time sampled at its start.
class IFrameClock {
public:
    virtual ~IFrameClock() = default;
    virtual std::int64_t FrameCount() const = 0;
    virtual double Time() const = 0;
};

// A clock advanced by hand (tests and headless tools).
class ManualFrameClock : public IFrameClock {
public:
    std::int64_t FrameCount() const override { return frame; }
    double Time() const override { return time; }
    void Step(double dt) {
        ++frame;
        time += dt;
    }

private:
    std::int64_t frame = 0;
    double time = 0.0;
};

} // namespace Loomkit::Utils::AnimationSequencer

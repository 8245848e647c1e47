/*
 * Forwards each reading to the main FrameLoop, narrowing its double-valued clocks to float, and
 * keeps no state of its own.
 */
#include "engine/app/Time.h"

#include "engine/app/FrameLoop.h"

namespace Loom {

int Time::frameCount() {
    return FrameLoop::Main().FrameCount();
}

float Time::time() {
    return static_cast<float>(FrameLoop::Main().GameTime());
}

float Time::deltaTime() {
    return FrameLoop::Main().DeltaTime();
}

float Time::realtimeSinceStartup() {
    return static_cast<float>(FrameLoop::Main().RealtimeSinceStartup());
}

} // namespace Loom

#pragma once

#include "engine/base/CallbackList.h"
#include "engine/sdl/PlatformEvent.h"

namespace Loom {

// The program's raw input of the current frame (window events and scripted events alike),
// handed out in the Input phase of the frame they belong to.
class PlatformInput {
public:
    static CallbackList<const PlatformEvent&>& Events() {
        static CallbackList<const PlatformEvent&> events;
        return events;
    }
};

} // namespace Loom

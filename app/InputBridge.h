#pragma once

#include "engine/input/InputSystem.h"
#include "engine/sdl/PlatformEvent.h"

namespace Loom {

// Hands one platform event (window or script) to the engine's input queue: pointers as pointer events
// with the mouse button that made the press (0 left, 1 right, 2 middle; touches 0), the back key and
// number keys as a press and release, the wheel as wheel movement. Other kinds are not input and are ignored.
void FeedInput(const PlatformEvent& event, InputQueue& queue);

} // namespace Loom

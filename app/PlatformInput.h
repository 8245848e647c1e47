#pragma once

#include "engine/base/CallbackList.h"
#include "engine/input/InputSystem.h"
#include "engine/sdl/PlatformEvent.h"

#include <vector>

namespace Loom {

// The program's raw input of the current frame (window events and scripted events alike). At the
// frame's input step it is handed to the input system as pointer, key and wheel events, and also
// announced raw through Events().
class PlatformInput : public IInputBackend {
public:
    static CallbackList<const PlatformEvent&>& Events() {
        static CallbackList<const PlatformEvent&> events;
        return events;
    }

    // The events of the coming frame.
    void SetFrameEvents(std::vector<PlatformEvent> events) { frameEvents = std::move(events); }
    // Announces each event raw, then hands it to the queue through FeedInput.
    void PollEvents(InputQueue& queue) override;

private:
    std::vector<PlatformEvent> frameEvents;
};

} // namespace Loom

/*
 * Replays the stored events in order, then clears them so none repeats next frame.
 */
#include "app/PlatformInput.h"

#include "app/InputBridge.h"

namespace Loom {

void PlatformInput::PollEvents(InputQueue& queue) {
    for (const PlatformEvent& e : frameEvents) {
        Events().Dispatch(e);
        FeedInput(e, queue);
    }
    frameEvents.clear();
}

} // namespace Loom

/*
 * Turns a platform event into at most one push on the engine's input queue, picked by the event's
 * kind; it keeps no state, so the queue is fed in the order of the calls.
 */
#include "app/InputBridge.h"

namespace Loom {

void FeedInput(const PlatformEvent& event, InputQueue& queue) {
    using Kind = PlatformEvent::Kind;
    switch (event.kind) {
    case Kind::PointerDown:
        queue.PushPointer(PointerEvent::Kind::Down, event.position, event.pointerId, event.button);
        break;
    case Kind::PointerMove:
        queue.PushPointer(PointerEvent::Kind::Move, event.position, event.pointerId, event.button);
        break;
    case Kind::PointerUp:
        queue.PushPointer(PointerEvent::Kind::Up, event.position, event.pointerId, event.button);
        break;
    case Kind::Back:
        queue.PushKeyPress(Key::Back);
        break;
    case Kind::Wheel:
        queue.PushWheel(event.wheel);
        break;
    case Kind::NumberKey:
        // Numbers outside 0 to 9 are dropped, so NumberKey is given a digit.
        if (event.number >= 0 && event.number <= 9)
            queue.PushKeyPress(NumberKey(event.number));
        break;
    default:
        break;
    }
}

} // namespace Loom

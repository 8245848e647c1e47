#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/base/CallbackList.h"
#include "engine/input/InputEvents.h"
#include "engine/input/PointerDispatcher.h"

#include <array>
#include <vector>

namespace Loom {

// Raw events waiting for the next input step, in arrival order. The platform backend or a test fills it.
class InputQueue {
public:
    void Push(InputEvent event) { events.push_back(event); }
    void PushPointer(PointerEvent::Kind kind, Vector2 screenPixels, int pointerId = 0, int button = 0) {
        Push(PointerEvent{kind, screenPixels, pointerId, button});
    }
    void PushKey(Key key, bool down) { Push(KeyEvent{key, down}); }
    // A key pressed and released (the back key arrives this way from some platforms).
    void PushKeyPress(Key key) {
        PushKey(key, true);
        PushKey(key, false);
    }
    void PushWheel(float amount) { Push(WheelEvent{amount}); }

    bool Empty() const { return events.empty(); }
    // Hands the waiting events over and empties the queue.
    void TakeInto(std::vector<InputEvent>& out) {
        out.swap(events);
        events.clear();
    }

private:
    std::vector<InputEvent> events;
};

// A platform that is asked for its events once per frame, at the start of the input step.
class IInputBackend {
public:
    virtual ~IInputBackend() = default;
    virtual void PollEvents(InputQueue& queue) = 0;
};

// The input step of the frame: takes the frame's raw events, keeps the key and wheel state of the frame,
// announces key and wheel events, and hands pointer events to the pointer dispatcher, all in arrival order.
class InputSystem {
public:
    InputSystem() = default;
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The game's input, run in the main loop's Input phase.
    static InputSystem& Main();

    InputQueue& Queue() { return queue; }
    PointerDispatcher& Pointers() { return dispatcher; }
    // Not owned; nullptr for none.
    void SetBackend(IInputBackend* newBackend) { backend = newBackend; }

    // One input step: forgets the previous frame's presses, releases and wheel, polls the backend, then
    // handles every queued event.
    void ProcessFrame();
    void AttachTo(FrameLoop& loop);
    void Detach();

    // Held down now.
    bool GetKey(Key key) const { return State(key).held; }
    // Went down / was released during this frame's input step.
    bool GetKeyDown(Key key) const { return State(key).pressed; }
    bool GetKeyUp(Key key) const { return State(key).released; }
    // Sum of this frame's wheel movement; positive away from the user.
    float WheelDelta() const { return wheelDelta; }

    CallbackList<Key> KeyPressed;
    CallbackList<Key> KeyReleased;
    CallbackList<float> WheelMoved;

private:
    struct KeyState {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    const KeyState& State(Key key) const { return keys[static_cast<int>(key)]; }
    void Handle(const InputEvent& event);

    InputQueue queue;
    std::vector<InputEvent> processing;
    PointerDispatcher dispatcher;
    IInputBackend* backend = nullptr;
    std::array<KeyState, KEY_COUNT> keys{};
    float wheelDelta = 0.0f;
    bool processingFrame = false;
    FrameLoop* attachedLoop = nullptr;
    SystemHandle system;
};

// A backend for tests and scripted runs: events pushed here arrive at the next input step.
class TestInputBackend : public IInputBackend {
public:
    void PollEvents(InputQueue& target) override;

    void Press(Vector2 screenPixels, int pointerId = 0, int button = 0) {
        pending.PushPointer(PointerEvent::Kind::Down, screenPixels, pointerId, button);
    }
    void Move(Vector2 screenPixels, int pointerId = 0) {
        pending.PushPointer(PointerEvent::Kind::Move, screenPixels, pointerId);
    }
    void Release(Vector2 screenPixels, int pointerId = 0) {
        pending.PushPointer(PointerEvent::Kind::Up, screenPixels, pointerId);
    }
    InputQueue& Pending() { return pending; }

private:
    InputQueue pending;
    std::vector<InputEvent> scratch;
};

} // namespace Loom

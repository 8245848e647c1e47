/*
 * Runs one input step per call: the per-frame key and wheel state is reset, the backend fills the
 * queue, and the queued events are handled in order. Pointer events go to the dispatcher; key and
 * wheel events update the state first and are then announced, so listeners that query the system
 * see the new state.
 */
#include "engine/input/InputSystem.h"

#include <stdexcept>
#include <type_traits>

namespace Loom {

InputSystem::~InputSystem() {
    Detach();
}

InputSystem& InputSystem::Main() {
    // The main loop is made first so that it outlives the shared input.
    FrameLoop& mainLoop = FrameLoop::Main();
    static InputSystem main;
    // A static initializer runs once, so later calls do not attach again after a Detach.
    static const bool attached = (main.AttachTo(mainLoop), true);
    (void)attached;
    return main;
}

void InputSystem::AttachTo(FrameLoop& loop) {
    if (attachedLoop == &loop)
        return;
    Detach();
    attachedLoop = &loop;
    // The callback holds this, which is why the destructor detaches.
    system = loop.AddSystem(FramePhase::Input, [this] { ProcessFrame(); });
}

void InputSystem::Detach() {
    if (attachedLoop != nullptr)
        attachedLoop->RemoveSystem(system);
    attachedLoop = nullptr;
    system = {};
}

void InputSystem::ProcessFrame() {
    if (processingFrame)
        throw std::logic_error("InputSystem::ProcessFrame: called from inside an input handler");
    // Set after the check, so a refused nested call leaves the outer step's flag and events alone.
    // The guard resets both even when a handler throws.
    processingFrame = true;
    struct Guard {
        InputSystem* input;
        ~Guard() {
            input->processing.clear();
            input->processingFrame = false;
        }
    } guard{this};
    // held is kept, since a key may stay down over many frames.
    for (KeyState& key : keys)
        key.pressed = key.released = false;
    wheelDelta = 0.0f;
    if (backend != nullptr)
        backend->PollEvents(queue);
    // Events pushed by handlers while these are handled wait for the next frame.
    queue.TakeInto(processing);
    for (const InputEvent& event : processing)
        Handle(event);
}

void InputSystem::Handle(const InputEvent& event) {
    std::visit(
        [this](const auto& e) {
            using E = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<E, PointerEvent>) {
                dispatcher.Dispatch(e);
            } else if constexpr (std::is_same_v<E, KeyEvent>) {
                KeyState& key = keys[static_cast<int>(e.key)];
                if (e.down) {
                    // A repeated down while held does not set pressed again, but is still
                    // announced. Down and up in one frame leave pressed and released both true.
                    if (!key.held)
                        key.pressed = true;
                    key.held = true;
                    KeyPressed.Dispatch(e.key);
                } else {
                    if (key.held)
                        key.released = true;
                    key.held = false;
                    KeyReleased.Dispatch(e.key);
                }
            } else {
                wheelDelta += e.amount;
                WheelMoved.Dispatch(e.amount);
            }
        },
        event);
}

void TestInputBackend::PollEvents(InputQueue& target) {
    pending.TakeInto(scratch);
    for (const InputEvent& event : scratch)
        target.Push(event);
    scratch.clear();
}

} // namespace Loom

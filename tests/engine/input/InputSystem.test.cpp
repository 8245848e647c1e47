/*
 * Checks that queued key, wheel and pointer events become per-frame state and handler calls only
 * when an input step runs. The first test fills the queue itself and calls ProcessFrame directly.
 * The second puts events into a test backend and lets a FrameLoop step carry them through the
 * attached InputSystem.
 */
#include "engine/input/InputSystem.h"

#include "engine/scene/SceneManager.h"

#include <gtest/gtest.h>
#include <vector>

namespace Loom {
namespace {

TEST(InputSystem, KeysAndWheelArePerFrameStateAndPlainEvents) {
    InputSystem input;
    std::vector<Key> pressed, released;
    std::vector<float> wheel;
    // The connections are kept in named variables because a callback is removed as soon as its
    // connection is destroyed.
    const auto pressedConnection = input.KeyPressed.Add([&](Key k) { pressed.push_back(k); });
    const auto releasedConnection = input.KeyReleased.Add([&](Key k) { released.push_back(k); });
    const auto wheelConnection = input.WheelMoved.Add([&](float amount) { wheel.push_back(amount); });

    // PushKeyPress queues a press and a release together, so Back is down and up in one frame and
    // not held after it. Number3 gets only its press here and stays held until the release pushed
    // further down.
    input.Queue().PushKeyPress(Key::Back);
    input.Queue().PushKey(NumberKey(3), true);
    input.Queue().PushWheel(1.0f);
    input.Queue().PushWheel(0.5f);
    input.ProcessFrame();
    EXPECT_TRUE(input.GetKeyDown(Key::Back));
    EXPECT_TRUE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKey(Key::Back));
    EXPECT_TRUE(input.GetKeyDown(Key::Number3));
    EXPECT_TRUE(input.GetKey(Key::Number3));
    EXPECT_FALSE(input.GetKeyDown(Key::Number4));
    // The state sums the frame's movements, 1.0 + 0.5 = 1.5, while the handler is called once for
    // each.
    EXPECT_FLOAT_EQ(input.WheelDelta(), 1.5f);

    input.ProcessFrame(); // a quiet frame: presses and wheel are gone, held keys stay held
    EXPECT_FALSE(input.GetKeyDown(Key::Back));
    EXPECT_FALSE(input.GetKeyUp(Key::Back));
    EXPECT_FALSE(input.GetKeyDown(Key::Number3));
    EXPECT_TRUE(input.GetKey(Key::Number3));
    EXPECT_EQ(input.WheelDelta(), 0.0f);

    input.Queue().PushKey(Key::Number3, false);
    input.ProcessFrame();
    EXPECT_TRUE(input.GetKeyUp(Key::Number3));
    EXPECT_EQ(pressed, (std::vector<Key>{Key::Back, Key::Number3}));
    EXPECT_EQ(released, (std::vector<Key>{Key::Back, Key::Number3}));
    EXPECT_EQ(wheel, (std::vector<float>{1.0f, 0.5f}));
    EXPECT_THROW(NumberKey(10), std::out_of_range);

    // A handler may not run a nested input step; the refused call leaves the system usable.
    {
        const auto nested = input.WheelMoved.Add([&](float) { input.ProcessFrame(); });
        input.Queue().PushWheel(1.0f);
        EXPECT_THROW(input.ProcessFrame(), std::logic_error);
    }
    // The nested handler went with its scope, so this step succeeds. The delta is 2, not 3:
    // nothing of the refused frame's 1 carries over.
    input.Queue().PushWheel(2.0f);
    input.ProcessFrame();
    EXPECT_FLOAT_EQ(input.WheelDelta(), 2.0f);
}

TEST(InputSystem, BackendEventsArriveAtTheNextInputStepOfTheLoop) {
    SceneManager::Reset();
    FrameLoop loop;
    InputSystem input;
    TestInputBackend backend;
    input.SetBackend(&backend);
    input.AttachTo(loop);
    int backs = 0;
    const auto connection = input.KeyPressed.Add([&](Key key) {
        if (key != Key::Back)
            return;
        ++backs;
        // Pushed while handling: waits for the next frame.
        input.Queue().PushKeyPress(Key::Number1);
    });
    backend.Pending().PushKeyPress(Key::Back);
    backend.Press({10, 10});
    EXPECT_EQ(backs, 0);
    EXPECT_FALSE(input.Pointers().IsPressed(0));
    loop.Step(0.1f);
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(input.Pointers().IsPressed(0));
    EXPECT_FALSE(input.GetKeyDown(Key::Number1));
    backend.Release({10, 10});
    loop.Step(0.1f);
    EXPECT_TRUE(input.GetKeyDown(Key::Number1));
    EXPECT_FALSE(input.Pointers().IsPressed(0));
    // Once detached, a loop step no longer delivers backend events, so the count stays at 1.
    input.Detach();
    backend.Pending().PushKeyPress(Key::Back);
    loop.Step(0.1f);
    EXPECT_EQ(backs, 1);
}

} // namespace
} // namespace Loom

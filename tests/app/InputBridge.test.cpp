/*
 * Feeds one hand-written run of platform events through FeedInput into an InputQueue, then drains
 * the queue and checks the type, order and payload of what comes out.
 */
#include "app/InputBridge.h"

#include <gtest/gtest.h>
#include <vector>

namespace Loom {
namespace {

TEST(InputBridge, PlatformEventsBecomeEngineInputInOrder) {
    InputQueue queue;
    using Kind = PlatformEvent::Kind;
    for (const PlatformEvent& e :
         {PlatformEvent::Pointer(Kind::PointerDown, {10, 20}, 1),
          PlatformEvent::Pointer(Kind::PointerMove, {15, 20}, 1), PlatformEvent::Pointer(Kind::PointerUp, {15, 25}, 1, 2),
          PlatformEvent::Of(Kind::Back), PlatformEvent::WheelBy(-1.0f), PlatformEvent::Number(4),
          PlatformEvent::Number(12), PlatformEvent::Of(Kind::FocusLost)})
        FeedInput(e, queue);
    std::vector<InputEvent> events;
    queue.TakeInto(events);
    // Eight in and eight out, but not one to one: three pointer events, Back as a press and a
    // release, the wheel, and Number(4) as another pair make 3 + 2 + 1 + 2. Number(12) and
    // FocusLost add nothing.
    ASSERT_EQ(events.size(), 8u);
    // std::get throws when the event holds another type, so each lookup also checks the order.
    const auto pointer = [&](std::size_t i) { return std::get<PointerEvent>(events[i]); };
    EXPECT_EQ(pointer(0).kind, PointerEvent::Kind::Down);
    EXPECT_EQ(pointer(0).screenPixels, (Vector2{10, 20}));
    EXPECT_EQ(pointer(0).pointerId, 1);
    EXPECT_EQ(pointer(1).kind, PointerEvent::Kind::Move);
    EXPECT_EQ(pointer(2).kind, PointerEvent::Kind::Up);
    EXPECT_EQ(pointer(2).screenPixels, (Vector2{15, 25}));
    // The press was built without a button argument, which reads as 0.
    EXPECT_EQ(pointer(0).button, 0);
    EXPECT_EQ(pointer(2).button, 2) << "the mouse button travels with the pointer";
    const auto key = [&](std::size_t i) { return std::get<KeyEvent>(events[i]); };
    EXPECT_EQ(key(3).key, Key::Back);
    EXPECT_TRUE(key(3).down);
    EXPECT_FALSE(key(4).down);
    EXPECT_EQ(std::get<WheelEvent>(events[5]).amount, -1.0f);
    EXPECT_EQ(key(6).key, Key::Number4);
    EXPECT_EQ(key(7).key, Key::Number4);
    EXPECT_FALSE(key(7).down);
}

} // namespace
} // namespace Loom

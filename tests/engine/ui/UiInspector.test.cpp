/*
 * Checks finding elements by name and quoting text for JSON, then follows a press through the
 * dispatcher to a button in a scroll view. A search matches whole names from the end of an
 * element's path and gives the part of its rectangle that can be seen, or nothing. The gesture
 * test ties the drag threshold to its two outcomes, a click on the button or a scroll of the view.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiInspector.h"

using namespace Loom;
using Loom::Testing::UiFixture;

namespace {

TEST_F(UiFixture, FindsTheTopmostVisibleElementByNameOrPath) {
    SceneObject& panel = Box("Panel", {270, 480, 200, 200}); // screen 170..370 x 380..580
    Box("Button", {50, 50, 40, 40}, &panel);                 // screen 200..240 x 510..550
    // Created after Panel and so drawn above it, which makes its button the topmost of the two
    // that share a name.
    SceneObject& other = Box("Other", {270, 860, 100, 100});
    Box("Button", {50, 50, 40, 40}, &other);
    EXPECT_EQ(UiInspector::FindVisible("UI/Panel/Button"), (Rect{200, 510, 40, 40})) << "whole path";
    EXPECT_EQ(UiInspector::FindVisible("Panel/Button"), (Rect{200, 510, 40, 40})) << "end of the path";
    EXPECT_EQ(UiInspector::FindVisible("Button"), UiInspector::FindVisible("Other/Button")) << "the topmost one";
    // The text does end the path, but it starts in the middle of a name.
    EXPECT_FALSE(UiInspector::FindVisible("nel/Button")) << "only whole names count";

    // Faded out, or masked away: not visible. Half masked: the visible half.
    other.AddComponent<CanvasGroup>().alpha = 0.0f;
    // The group's alpha hides the button below it as well, so the search goes on to the next
    // match, in Panel.
    EXPECT_EQ(UiInspector::FindVisible("Button"), (Rect{200, 510, 40, 40}));
    panel.AddComponent<RectMask>();
    panel.FindChild("Button")->GetComponent<RectTransform>()->SetAnchoredPosition({0, 100}); // x 150..190
    // The button spans x 150..190 and the mask starts at 170, which leaves 20 of its 40 units; y
    // 460..500 lies wholly inside.
    EXPECT_EQ(UiInspector::FindVisible("Panel/Button"), (Rect{170, 460, 20, 40}));
    panel.FindChild("Button")->GetComponent<RectTransform>()->SetAnchoredPosition({-20, 100}); // x 130..170
    EXPECT_FALSE(UiInspector::FindVisible("Panel/Button")) << "its right edge touches the mask's left edge";
}

TEST(UiInspectorQuote, EscapesForJson) {
    // Quotes, backslashes and the newline get short escapes, and a control character without one
    // becomes a four-digit code. The \x01 stands last because a hex escape in C++ swallows every
    // hex digit that follows it.
    EXPECT_EQ(UiInspector::Quote("a \"b\" \\ c\nd\x01"), "\"a \\\"b\\\" \\\\ c\\nd\\u0001\"");
    // Where char is signed these bytes are negative, so a check for control characters must not
    // mistake them for values below 0x20.
    EXPECT_EQ(UiInspector::Quote("\xE4\xBD\xA0"), "\"\xE4\xBD\xA0\"") << "UTF-8 passes through";
}

// A press on a button inside a scroll view: a movement short of the drag threshold still clicks;
// one that reaches it scrolls the view, and the button gets no click.
TEST_F(UiFixture, DragThresholdDecidesBetweenClickAndScrollInsideAScrollView) {
    // Counts the clicks that reach the button, so a click withheld by a drag shows as an unchanged
    // number.
    struct Counter final : Component, IPointerClickHandler {
        int clicks = 0;
        void OnPointerClick(const PointerEventData&) override { ++clicks; }
    };
    SceneObject& view = Box("View", {270, 480, 200, 200});
    view.AddComponent<RectMask>();
    SceneObject& content = SceneObject::Create("Content", &view);
    auto& contentRect = content.AddComponent<RectTransform>();
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    // 1000 units in a view of 200 leave 800 to scroll, so the drags below stay clear of the ends
    // and their elastic resistance.
    contentRect.SetSizeDelta({0, 1000});
    SceneObject& button = Box("Button", {100, 900, 100, 100}, &content); // screen 220..320 x 430..530
    auto& counter = button.AddComponent<Counter>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &contentRect;
    scroll.horizontal = false;
    dispatcher.dragThreshold = 10;

    // Presses on the button's centre and moves up, towards smaller screen y. Even the longer move
    // ends at y 470, still on the button (430..530), so a missing click comes from the drag and
    // not from leaving it.
    const auto gesture = [&](float distance) {
        dispatcher.Dispatch({PointerEvent::Kind::Down, {270, 480}});
        dispatcher.Dispatch({PointerEvent::Kind::Move, {270, 480 - distance}});
        dispatcher.Dispatch({PointerEvent::Kind::Up, {270, 480 - distance}});
    };
    gesture(9.99f);
    EXPECT_EQ(counter.clicks, 1) << "short of the threshold: a click";
    EXPECT_FLOAT_EQ(contentRect.GetAnchoredPosition().y, 0.0f);
    gesture(10.0f);
    EXPECT_EQ(counter.clicks, 1) << "at the threshold: a drag, no click";
    // The drag began where the threshold was reached, so the content moved no further yet.
    EXPECT_FLOAT_EQ(contentRect.GetAnchoredPosition().y, 0.0f);
    // It takes a second move to see scrolling: the first reaches the threshold at y 470 and the
    // next runs to 420, so the content follows by 50 and not by the full 60 since the press.
    dispatcher.Dispatch({PointerEvent::Kind::Down, {270, 480}});
    dispatcher.Dispatch({PointerEvent::Kind::Move, {270, 470}});
    dispatcher.Dispatch({PointerEvent::Kind::Move, {270, 420}});
    dispatcher.Dispatch({PointerEvent::Kind::Up, {270, 420}});
    EXPECT_EQ(counter.clicks, 1);
    EXPECT_FLOAT_EQ(contentRect.GetAnchoredPosition().y, 50.0f) << "the view follows the drag up";
}

} // namespace

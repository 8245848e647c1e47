/*
 * Checks how a button animates its presses, decides whether it may be clicked and runs its
 * repeating attention pulse. The first group of tests calls the pointer handlers directly and
 * steps time by hand, reading the target's scale and the number of active tweens after each step.
 * The second group sends pointer events through a canvas and the dispatcher, with a drag-taking
 * parent around the button. A press goes down to scale 0.8, a tap's release rises to 1.2 and
 * settles at 1, and a release after a drag returns straight to 1.
 */
#include "framework/ui/LoomButton.h"

#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loom;
using Loomkit::UI::LoomButton;

namespace {

// The dragging flag stands for a release that ends a drag, and the other fields keep their
// defaults.
PointerEventData Tap(bool dragging = false) {
    PointerEventData data;
    data.dragging = dragging;
    return data;
}

class LoomButtonTest : public Testing::EngineFixture {
protected:
    LoomButton& MakeButton(bool withGroup = false, float ctaDelay = 5.0f) {
        // Captures by copy, so the builder does not depend on the arguments of MakeButton. The
        // group goes on before the button so that it is already there when the button is added.
        Template buttonTemplate("Button", [=](SceneObject& root) {
            if (withGroup)
                root.AddComponent<CanvasGroup>();
            auto& button = root.AddComponent<LoomButton>();
            button.ctaDelay = ctaDelay;
        });
        return Instantiate<LoomButton>(buttonTemplate);
    }
    // Reads the node the button animates, which a test may have placed outside the button.
    static float Scale(const LoomButton& button) { return button.animationTarget->GetLocalScale(); }
    // Counts the tweens of the shared manager, so one left behind by a finished animation shows up
    // too.
    static int Running() { return TweenManager::Shared().ActiveCount(); }
};

TEST_F(LoomButtonTest, PressSquashesInFiftyMillisecondsAndReleaseOvershootsThenSettles) {
    LoomButton& button = MakeButton();
    ASSERT_EQ(button.animationTarget, &button.GetTransform()) << "the button's own node by default";
    button.OnPointerDown(Tap());
    Step(0.025f);
    EXPECT_GT(Scale(button), 0.8f);
    EXPECT_LT(Scale(button), 1.0f);
    Step(0.025f);
    EXPECT_FLOAT_EQ(Scale(button), 0.8f);
    EXPECT_EQ(Running(), 0);

    button.OnPointerUp(Tap());
    // The rise from 0.8 to 1.2 takes 0.1 s. A linear tween would be at exactly 1.0 halfway, so a
    // value above 1.0 shows that the easing runs ahead. The settle back to 1.0 takes another 0.05
    // s.
    Step(0.05f);
    EXPECT_GT(Scale(button), 1.0f);
    EXPECT_LT(Scale(button), 1.2f);
    Step(0.05f);
    EXPECT_FLOAT_EQ(Scale(button), 1.2f);
    Step(0.025f);
    EXPECT_GT(Scale(button), 1.0f);
    EXPECT_LT(Scale(button), 1.2f);
    Step(0.025f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_EQ(Running(), 0);
}

TEST_F(LoomButtonTest, AReleaseAfterADragGoesBackWithoutOvershootAndAPressCutsARunningRelease) {
    LoomButton& button = MakeButton();
    button.OnPointerDown(Tap());
    Step(0.05f);
    button.OnPointerUp(Tap(true));
    // The return from 0.8 to 1.0 takes 0.1 s, four steps in all, and the first three must stay
    // below 1.0.
    for (int i = 0; i < 3; ++i) {
        Step(0.025f);
        EXPECT_LT(Scale(button), 1.0f);
    }
    Step(0.025f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);

    // A release without a press starts from rest. After 0.1 s it is at its peak with the settle
    // step still to come, which is the moment the next press must interrupt.
    button.OnPointerUp(Tap());
    Step(0.1f);
    ASSERT_FLOAT_EQ(Scale(button), 1.2f);
    button.OnPointerDown(Tap());
    EXPECT_EQ(Running(), 1) << "the release's settle step was killed";
    Step(0.05f);
    EXPECT_FLOAT_EQ(Scale(button), 0.8f);
}

TEST_F(LoomButtonTest, WithoutAGroupItIsAlwaysInteractable) {
    LoomButton& button = MakeButton();
    int clicks = 0;
    const auto connection1 = button.OnClick.Add([&] { ++clicks; });
    // The interactable state lives in the CanvasGroup, so without one this call changes nothing
    // and the click goes through.
    button.SetInteractable(false);
    EXPECT_TRUE(button.Interactable());
    button.OnPointerClick(Tap());
    EXPECT_EQ(clicks, 1);
}

TEST_F(LoomButtonTest, TheGroupDecidesInteractivityAndAlpha) {
    LoomButton& button = MakeButton(true);
    auto& group = button.GameObject().RequireComponent<CanvasGroup>();
    std::vector<std::string> calls;
    const auto connection2 = button.OnClick.Add([&] { calls.push_back("first"); });
    const auto connection3 = button.OnClick.Add([&] { calls.push_back("second"); });

    button.SetInteractable(false);
    EXPECT_FALSE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    // Calling the handlers directly bypasses hit-testing, so the button itself has to refuse them.
    button.OnPointerDown(Tap());
    button.OnPointerUp(Tap());
    button.OnPointerClick(Tap());
    EXPECT_EQ(Running(), 0);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_TRUE(calls.empty());

    button.SetInteractable(true);
    EXPECT_TRUE(group.interactable);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);
    button.OnPointerClick(Tap());
    // Listeners run in the order they were added.
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(LoomButtonTest, TheAttentionPulseWaitsTheDelayThenPulsesTwiceAndRepeats) {
    LoomButton& button = MakeButton();
    button.SetCTA(true);
    // A copy of the handle, used to tell whether later calls keep this tween or start another.
    const Tween first = button.ctaTweener;
    button.SetCTA(true);
    EXPECT_TRUE(button.ctaTweener == first);
    EXPECT_EQ(Running(), 1) << "two SetCTA(true) start one loop";

    Step(5.0f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f) << "still waiting at the delay's end";
    // Each 0.1 s step is one leg of the pulse: 1 to 1.2, back to 1, to 1.2 again and back, 0.4 s
    // in total after the delay.
    Step(0.1f);
    EXPECT_FLOAT_EQ(Scale(button), 1.2f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(Scale(button), 1.2f);
    EXPECT_TRUE(button.ctaTweener == first);
    Step(0.1f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f) << "four back-and-forth loops end at rest";
    // The finished round starts its successor within the same step, so the handle differs while
    // the count of active tweens stays at one.
    EXPECT_FALSE(button.ctaTweener == first);
    EXPECT_TRUE(button.ctaTweener.IsActive()) << "the next round was started";
    EXPECT_EQ(Running(), 1);
    Step(5.0f);
    Step(0.1f);
    EXPECT_FLOAT_EQ(Scale(button), 1.2f);
}

TEST_F(LoomButtonTest, SetCTAFalseCompletesTheRunningPulseAtOnce) {
    LoomButton& button = MakeButton();
    button.SetCTA(true);
    Step(5.0f);
    Step(0.05f);
    ASSERT_GT(Scale(button), 1.0f);
    // Completing moves the scale to its resting value without another step. It must not start a
    // new round, as a pulse that ends by itself does, and the ten seconds stepped below would
    // reveal one.
    button.SetCTA(false);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
    EXPECT_FALSE(button.ctaTweener.IsActive());
    EXPECT_EQ(Running(), 0);
    Step(10.0f);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

TEST_F(LoomButtonTest, ThePulseStopsAfterARoundEndingWhileNotInteractableAndAPressRestartsIt) {
    LoomButton& button = MakeButton(true, 1.0f);
    button.SetInteractable(false);
    // The request is remembered although no tween starts, which is why the press below can start
    // the pulse without another SetCTA call.
    button.SetCTA(true);
    EXPECT_FALSE(button.ctaTweener.IsActive()) << "no pulse while not interactable";
    button.SetInteractable(true);
    button.OnPointerDown(Tap());
    Step(0.05f);
    EXPECT_TRUE(button.ctaTweener.IsActive()) << "the press's end tries the pulse";
    button.OnPointerUp(Tap());
    // The release needs 0.1 s to rise and 0.05 s to settle, so afterwards the waiting pulse is the
    // one tween left.
    Step(0.15f);
    ASSERT_TRUE(button.ctaTweener.IsActive());
    ASSERT_EQ(Running(), 1);
    button.SetInteractable(false);
    // The 1 s delay and four legs of 0.1 s make 1.4 s, enough to bring the round to its end. The
    // group is not interactable by then, so no further round starts.
    Step(1.0f);
    Step(0.4f);
    EXPECT_FALSE(button.ctaTweener.IsActive());
    EXPECT_EQ(Running(), 0);
    EXPECT_FLOAT_EQ(Scale(button), 1.0f);
}

TEST_F(LoomButtonTest, AButtonDestroyedWhileItAnimatesAnOutsideTargetLeavesNoCallbackBehind) {
    SceneObject& outside = SceneObject::Create("Outside");
    Template buttonTemplate("Button", [&](SceneObject& root) {
        root.AddComponent<LoomButton>().animationTarget = &outside.GetTransform();
    });
    LoomButton& button = Instantiate<LoomButton>(buttonTemplate);
    button.SetCTA(true);
    button.OnPointerDown(Tap());
    // Both the pulse and the press are active here and their target outlives the button, so the
    // button has to stop them as it goes.
    button.GameObject().Destroy();
    EXPECT_EQ(Running(), 0);
    Step(6.0f);
    EXPECT_FLOAT_EQ(outside.GetTransform().GetLocalScale(), 1.0f);
}

TEST_F(LoomButtonTest, AButtonWhoseOutsideTargetWentFirstStillClicksAndAnimatesNothing) {
    SceneObject& outside = SceneObject::Create("Outside");
    Template buttonTemplate("Button", [&](SceneObject& root) {
        root.AddComponent<LoomButton>().animationTarget = &outside.GetTransform();
    });
    LoomButton& button = Instantiate<LoomButton>(buttonTemplate);
    int clicks = 0;
    const auto connection4 = button.OnClick.Add([&] { ++clicks; });
    // From here on the button's target no longer exists. Presses and the pulse must skip the
    // animation, while the click still has to reach its listener.
    outside.Destroy();
    button.SetCTA(true);
    button.OnPointerDown(Tap());
    button.OnPointerUp(Tap());
    button.OnPointerClick(Tap());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Running(), 0);
    Step(6.0f);
}

TEST_F(LoomButtonTest, AnimationStrengthOutsideItsRangeIsRefused) {
    // Values just beyond either end of the range from 0 to 0.5 make Instantiate throw. The loop
    // below shows that both ends themselves are accepted.
    for (float strength : {-0.01f, 0.51f}) {
        Template buttonTemplate(
            "Button", [=](SceneObject& root) { root.AddComponent<LoomButton>().animationStrength = strength; });
        EXPECT_THROW(Instantiate(buttonTemplate), std::invalid_argument) << strength;
    }
    for (float strength : {0.0f, 0.5f}) {
        Template buttonTemplate(
            "Button", [=](SceneObject& root) { root.AddComponent<LoomButton>().animationStrength = strength; });
        EXPECT_NO_THROW(Instantiate(buttonTemplate)) << strength;
    }
}

} // namespace

#include "tests/engine/ui/UiFixture.h"

namespace {

// Takes drags, as a scroll view around buttons does.
class DragCatcher : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    // Counts the drags begun, not the moves, so one gesture adds one.
    int drags = 0;
    void OnBeginDrag(const PointerEventData&) override { ++drags; }
    void OnDrag(const PointerEventData&) override {}
    void OnEndDrag(const PointerEventData&) override {}
};

// Through the interface's own pointer path: a canvas, its hit-tester and the dispatcher.
class LoomButtonOnCanvasTest : public Testing::UiFixture {
protected:
    LoomButton& Button() {
        // The list spans the canvas width and is centred at (270, 480). The button sits at the
        // middle of the 540 x 400 list, so its centre is also at (270, 480), where the tests
        // press.
        SceneObject& list = Box("List", {270, 480, 540, 400});
        list.AddComponent<DragCatcher>();
        SceneObject& object = Box("Play", {270, 200, 200, 80}, &list);
        return object.AddComponent<LoomButton>();
    }
    void Pointer(PointerEvent::Kind kind, Vector2 at) { dispatcher.Dispatch(PointerEvent{kind, at}); }
    static void Step(float seconds) { FrameLoop::Main().Step(seconds); }
};

TEST_F(LoomButtonOnCanvasTest, ATapClicksAndADragAwayFromThePressDoesNot) {
    LoomButton& button = Button();
    int clicks = 0;
    const auto connection5 = button.OnClick.Add([&] { ++clicks; });
    Pointer(PointerEvent::Kind::Down, {270, 480});
    Step(0.05f);
    EXPECT_FLOAT_EQ(button.GetTransform().GetLocalScale(), 0.8f);
    // Moving by (2, 1) between press and release is still a tap, not a drag.
    Pointer(PointerEvent::Kind::Up, {272, 481});
    EXPECT_EQ(clicks, 1);
    Step(0.1f);
    EXPECT_FLOAT_EQ(button.GetTransform().GetLocalScale(), 1.2f) << "a tap's release overshoots";
    // Lets the release settle, so the second gesture starts from rest with no tween running.
    Step(0.05f);

    Pointer(PointerEvent::Kind::Down, {270, 480});
    // Moving by 20 begins a drag, which goes to the list around the button. The button reaches
    // from 440 to 520 in y, so the pointer is still over it at 500 and the click is dropped
    // because of the drag, not because the pointer left.
    Pointer(PointerEvent::Kind::Move, {270, 500});
    Pointer(PointerEvent::Kind::Up, {270, 500});
    EXPECT_EQ(button.GameObject().GetParent()->RequireComponent<DragCatcher>().drags, 1);
    EXPECT_EQ(clicks, 1) << "a drag is no click";
    // A tap's release would be at 1.2 after this 0.1 s, so a scale of 1.0 shows that the
    // dispatcher passed the dragging flag on.
    Step(0.1f);
    EXPECT_FLOAT_EQ(button.GetTransform().GetLocalScale(), 1.0f) << "after a drag it only goes back";
}

TEST_F(LoomButtonOnCanvasTest, ANonInteractableGroupTakesTheTouchButTheButtonIgnoresIt) {
    LoomButton& button = Button();
    // Added after the button, so the button cannot rely on having found its group when it was
    // created.
    button.GameObject().AddComponent<CanvasGroup>();
    button.SetInteractable(false);
    int clicks = 0;
    const auto connection6 = button.OnClick.Add([&] { ++clicks; });
    Pointer(PointerEvent::Kind::Down, {270, 480});
    Pointer(PointerEvent::Kind::Up, {270, 480});
    Step(0.2f);
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(button.GetTransform().GetLocalScale(), 1.0f);
}

} // namespace

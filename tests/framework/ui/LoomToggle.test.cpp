/*
 * Tests a two-state switch whose knob slides between mirrored positions while its background
 * changes colour. MakeToggle builds the switch from a template, and the tests change it through
 * SetActive, Click or SetActiveColor, then advance time with Step to look at the knob, the colour
 * and the number of running tweens. A full switch takes 0.25 s and runs three tweens: one for the
 * colour, one for the knob's position and one for its size.
 */
#include "framework/ui/LoomToggle.h"

#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <vector>

using namespace Loom;
using Loomkit::UI::LoomToggle;

namespace {

const Color ON = Color::FromRGBA8(40, 200, 90);
const Color OFF = Color::FromRGBA8(90, 90, 100);
// Equal to neither state colour, so a background still showing it was not written by the toggle.
const Color AUTHORED = Color::FromRGBA8(255, 0, 0);

class LoomToggleTest : public Testing::EngineFixture {
protected:
    LoomToggle& MakeToggle(bool toggleOnClick = true, bool active = false) {
        Template toggleTemplate("Toggle", [=](SceneObject& root) {
            root.AddComponent<RectTransform>().SetSizeDelta({120, 60});
            auto& background = root.AddComponent<Image>();
            background.SetColor(AUTHORED);
            SceneObject& knobObject = SceneObject::Create("Knob", &root);
            auto& knob = knobObject.AddComponent<RectTransform>();
            knob.SetSizeDelta({50, 50});
            // The switched-on position is the mirror image of this one, x = 30.
            knob.SetAnchoredPosition({-30, 0});
            knobObject.AddComponent<Image>();
            auto& toggle = root.AddComponent<LoomToggle>();
            toggle.activeColor = ON;
            toggle.inactiveColor = OFF;
            // Both references are filled in during the build, since the toggle shows its state as
            // soon as it is created.
            toggle.background = &background;
            toggle.button = &knob;
            toggle.toggleOnClick = toggleOnClick;
            toggle.isActive = active;
        });
        return Instantiate<LoomToggle>(toggleTemplate);
    }
    static float KnobX(const LoomToggle& toggle) { return toggle.button->GetAnchoredPosition().x; }
    static Vector2 KnobSize(const LoomToggle& toggle) { return toggle.button->GetSizeDelta(); }
    // Counts every tween in the shared manager, not just those of one toggle.
    static int Running() { return TweenManager::Shared().ActiveCount(); }
};

TEST_F(LoomToggleTest, ItShowsItsStateAtOnceWhenCreated) {
    LoomToggle& off = MakeToggle(true, false);
    // The toggle takes its resting position from where the knob was placed.
    EXPECT_FLOAT_EQ(off.startX, -30.0f);
    EXPECT_EQ(off.background->GetColor(), OFF);
    EXPECT_FLOAT_EQ(KnobX(off), -30.0f);
    LoomToggle& on = MakeToggle(true, true);
    EXPECT_EQ(on.background->GetColor(), ON);
    EXPECT_FLOAT_EQ(KnobX(on), 30.0f);
    EXPECT_EQ(KnobSize(on), (Vector2{50, 50}));
    // The first display is written directly, without tweens.
    EXPECT_EQ(Running(), 0);
}

TEST_F(LoomToggleTest, SwitchingSlidesTheKnobAndSquashesItThereAndBack) {
    LoomToggle& toggle = MakeToggle();
    toggle.SetActive(true);
    EXPECT_TRUE(toggle.IsActive());
    // Four steps of 1/16 s make up the 0.25 s switch, and 1/16 is exact in binary, so the last
    // step lands on the end without rounding.
    Step(0.0625f);
    EXPECT_GT(KnobSize(toggle).x, 50.0f);
    EXPECT_LT(KnobSize(toggle).x, 60.0f);
    Step(0.0625f);
    // At half time the squash is at its peak: 10 wider and 10 lower than the 50 by 50 knob.
    EXPECT_FLOAT_EQ(KnobSize(toggle).x, 60.0f);
    EXPECT_FLOAT_EQ(KnobSize(toggle).y, 40.0f);
    EXPECT_GT(KnobX(toggle), -30.0f);
    Step(0.0625f);
    EXPECT_GT(KnobX(toggle), 30.0f) << "the knob overshoots before it rests";
    Step(0.0625f);
    EXPECT_FLOAT_EQ(KnobX(toggle), 30.0f);
    EXPECT_EQ(KnobSize(toggle), (Vector2{50, 50}));
    EXPECT_EQ(toggle.background->GetColor(), ON);
    EXPECT_EQ(Running(), 0);
}

TEST_F(LoomToggleTest, SettingTheCurrentStateChangesNothing) {
    LoomToggle& toggle = MakeToggle(true, true);
    // A marker colour: had SetActive started a switch or written the state again, the background
    // would turn to ON.
    toggle.background->SetColor(AUTHORED);
    toggle.SetActive(true);
    EXPECT_EQ(Running(), 0);
    Step(0.25f);
    EXPECT_EQ(toggle.background->GetColor(), AUTHORED);
    EXPECT_FLOAT_EQ(KnobX(toggle), 30.0f);
}

TEST_F(LoomToggleTest, ASwitchDuringASwitchFinishesTheFirstBeforeAnimatingBack) {
    LoomToggle& toggle = MakeToggle();
    toggle.SetActive(true);
    // Still before the squash peaks at 0.125 s, so the knob is out of shape when the second switch
    // begins.
    Step(0.1f);
    toggle.SetActive(false);
    EXPECT_EQ(KnobSize(toggle), (Vector2{50, 50})) << "the squash was completed, not left half-way";
    // The first switch was run to its end, so the way back starts from the full ON colour.
    EXPECT_EQ(toggle.background->GetColor(), ON);
    Step(0.25f);
    EXPECT_FLOAT_EQ(KnobX(toggle), -30.0f);
    EXPECT_EQ(toggle.background->GetColor(), OFF);
    // The toggle is off here, so the new colour is not the one on show, yet the animation still
    // starts.
    toggle.SetActiveColor(AUTHORED);
    EXPECT_EQ(toggle.activeColor, AUTHORED);
    EXPECT_EQ(Running(), 3) << "a new colour animates like a switch";
}

TEST_F(LoomToggleTest, ClickCallbacksSeeTheStateBeforeTheToggleFlipsItself) {
    LoomToggle& toggle = MakeToggle(true);
    std::vector<bool> seen;
    const auto connection1 = toggle.OnClick.Add([&] { seen.push_back(toggle.IsActive()); });
    toggle.Click();
    toggle.Click();
    // The first click is seen as off and then switches on; the second is seen as on and switches
    // off again.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(toggle.IsActive());

    toggle.SetEnabled(false);
    toggle.Click();
    EXPECT_FALSE(toggle.IsActive()) << "a disabled toggle does not flip itself";
    toggle.SetEnabled(true);
    toggle.Click();
    EXPECT_TRUE(toggle.IsActive());
}

TEST_F(LoomToggleTest, AKnobOrBackgroundDestroyedFirstIsLeftOutOfLaterSwitches) {
    LoomToggle& toggle = MakeToggle();
    toggle.button->GameObject().Destroy();
    toggle.SetActive(true);
    // The field answers null once the knob is gone, which lets a later switch leave it out.
    EXPECT_EQ(toggle.button.Get(), nullptr);
    EXPECT_EQ(Running(), 1) << "only the background's colour animates";
    Step(0.25f);
    EXPECT_EQ(toggle.background->GetColor(), ON);

    LoomToggle& other = MakeToggle();
    Loom::Destroy(*other.background.Get()); // the image alone, on the toggle's own object
    other.SetActive(true);
    EXPECT_EQ(Running(), 2) << "only the knob moves and squashes";
    Step(0.25f);
    EXPECT_FLOAT_EQ(KnobX(other), 30.0f);
}

TEST_F(LoomToggleTest, WithoutToggleOnClickOnlyItsListenersDecide) {
    // With its own flip turned off, a click changes the state just once, through the listener.
    LoomToggle& toggle = MakeToggle(false);
    const auto connection2 = toggle.OnClick.Add([&] { toggle.SetActive(!toggle.IsActive()); });
    toggle.Click();
    EXPECT_TRUE(toggle.IsActive());
    toggle.Click();
    EXPECT_FALSE(toggle.IsActive());
}

} // namespace

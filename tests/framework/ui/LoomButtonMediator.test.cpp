/*
 * Clicks a toggle whose mediator records what happens, to pin down the order within a click: the
 * mediator's action, its click sound, then the toggle's own flip. The fixture binds a recording
 * audio player and a clip configuration for injection, and the action and the player write into
 * one shared event log. The tests differ in whether mediation is activated before or after the
 * toggle is made, and in whether the mediator is still attached when the click comes.
 */
#include "framework/ui/LoomButtonMediator.h"

#include "engine/scene/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/context/LoomView.h"
#include "framework/context/MediationBinder.h"
#include "framework/ui/LoomToggle.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loom;
using Loomkit::UI::LoomButtonMediator;
using Loomkit::UI::LoomToggle;

namespace {

// The list is static and outlives a test, so SetUp has to clear it or entries from an earlier test
// would upset the comparisons.
std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class RecordingPlayer : public Loomkit::Api::IAudioPlayer {
public:
    AudioSource* PlaySfx(const Loomkit::Audio::AudioClipData& clipData, float delay) override {
        // std::to_string writes six decimals, so 0.6 becomes "0.600000" and is cut to "0.60", and
        // a zero delay becomes "0.0".
        Events().push_back("sound at volume " + std::to_string(clipData.volume).substr(0, 4) + " after " +
                           std::to_string(delay).substr(0, 3));
        return nullptr;
    }
};

class SwitchMediator : public LoomButtonMediator<LoomToggle> {
public:
    void OnClick() override { Events().push_back(std::string("action sees ") + (view->IsActive() ? "on" : "off")); }
};

class LoomButtonMediatorTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Events().clear();
        clips.buttonClick.volume = 0.6f;
        injection.BindValue<Loomkit::Api::IAudioPlayer>(player);
        injection.BindValue(clips);
        mediation.Bind<LoomToggle>().To<SwitchMediator>();
    }
    // The views go while the context still runs, so their mediators are removed with them.
    void TearDown() override {
        EngineFixture::TearDown();
        Loomkit::Context::ContextViews::Deactivate(mediation);
    }
    static LoomToggle& MakeToggle() {
        Template recipe("Switch", [](SceneObject& root) {
            root.AddComponent<RectTransform>();
            root.AddComponent<Image>();
            root.AddComponent<LoomToggle>().toggleOnClick = true;
        });
        return Instantiate<LoomToggle>(recipe);
    }
    static void ExpectOneClick(LoomToggle& toggle) {
        toggle.Click();
        // Reading "off" in the action proves that the flip had not happened yet; the state is
        // checked again once Click has returned.
        EXPECT_EQ(Events(), (std::vector<std::string>{"action sees off", "sound at volume 0.60 after 0.0"}));
        EXPECT_TRUE(toggle.IsActive());
    }

    RecordingPlayer player;
    Loomkit::Audio::AudioClipsConfig clips;
    // Declared ahead of mediation, which is constructed from it; swapping the two would hand over
    // a binder that does not exist yet.
    Loomkit::Context::InjectionBinder injection;
    Loomkit::Context::MediationBinder mediation{injection};
};

TEST_F(LoomButtonMediatorTest, TheActionRunsThenTheClickSoundThenTheToggleFlips) {
    Loomkit::Context::ContextViews::Activate(mediation);
    LoomToggle& toggle = MakeToggle();
    ASSERT_EQ(mediation.MediatorCount(toggle), 1u);
    ExpectOneClick(toggle);
}

TEST_F(LoomButtonMediatorTest, AToggleMadeBeforeTheContextStartedKeepsTheSameOrder) {
    LoomToggle& toggle = MakeToggle();
    EXPECT_EQ(mediation.MediatorCount(toggle), 0u);
    // Activation also picks up views that already exist, so the count goes from 0 to 1 here.
    Loomkit::Context::ContextViews::Activate(mediation);
    ASSERT_EQ(mediation.MediatorCount(toggle), 1u);
    ExpectOneClick(toggle);
}

TEST_F(LoomButtonMediatorTest, ARemovedMediatorTakesItsActionAndSoundAway) {
    Loomkit::Context::ContextViews::Activate(mediation);
    LoomToggle& toggle = MakeToggle();
    mediation.RemoveView(toggle);
    toggle.Click();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(toggle.IsActive()) << "the toggle itself still works";
}

} // namespace

// The result window's timing on a window built in code: each star lights at its delay, the star
// pack's bar moves between the counter's values, and a star level the win opened replaces the bar
// with its play button once the bar is full.
#include "progression/result/ResultWindow.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiParticles.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::Result;
using Loom::UiBuild::Element;
using Loom::UiBuild::RectOf;

namespace {

// Expected bar widths are fractions of this: a bar at 4 of 10 is 0.4 x 360 = 144 wide.
constexpr float BAR_WIDTH = 360.0f;

// Builds the window's object tree by hand instead of from its template. The pointers kept here
// refer to objects of the scene, and the tests move time forward with Step.
class ResultWindowTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Loom::SceneObject& canvas = Loom::SceneObject::Create("UI");
        RectOf(canvas);
        canvas.AddComponent<Loom::Canvas>();
        Loom::SceneObject& root = Element("ResultWindow", canvas);
        Loom::SceneObject& arc = Element("ResultStars", root);
        // The stars are made in order under the arc before ResultStars is added to it. Nothing
        // hands that component a list, so their place under the arc is the link between them.
        for (int i = 0; i < 3; ++i) {
            Loom::SceneObject& object = Element("ResultStar" + std::to_string(i + 1), arc);
            auto& star = object.AddComponent<ResultStar>();
            star.starImage = &object.AddComponent<Loom::Image>();
            star.particles = &Element("Sparkles", object).AddComponent<Loom::UiParticles>(Burst());
            stars.push_back(&star);
        }
        Loom::SceneObject& module = Element("StarModule", root);
        Loom::SceneObject& bar = Element("StarLevelProgress", module);
        fill = &RectOf(Element("Fill", bar));
        fill->SetSizeDelta({BAR_WIDTH, 40.0f});
        auto& progress = bar.AddComponent<StarLevelProgress>();
        progress.progress = fill;
        // The full width equals the size the fill was given, so a full bar measures exactly
        // BAR_WIDTH.
        progress.fullWidth = BAR_WIDTH;
        Loom::SceneObject& counterObject = Element("Counter", bar);
        counterObject.AddComponent<Loom::Text>("", Loom::UiFont::DisplayBold, 28.0f);
        counter = &counterObject.AddComponent<Loomkit::Utils::UI::IntCounter>();
        progress.intCounter = counter;
        Loom::SceneObject& play = Element("PlayStarLevelButton", module);
        window = &root.AddComponent<ResultWindow>();
        window->particles = &Element("Celebration", root).AddComponent<Loom::UiParticles>(Burst());
        window->resultStars = &arc.AddComponent<ResultStars>();
        window->starModuleGO = &module;
        window->starLevelProgress = &progress;
        window->playStarLevelButton = &play.AddComponent<PlayStarLevelButton>();
        window->continueVariant = &Element("ContinueVariant", root);
        window->restartVariant = &Element("RestartVariant", root);
        window->wellDoneGO = &Element("WellDone", root);
        window->doBetterGO = &Element("DoBetter", root);
    }
    std::vector<bool> Lit() const {
        std::vector<bool> lit;
        for (const ResultStar* star : stars)
            lit.push_back(star->IsLit());
        return lit;
    }
    // Looks at the object's own switch and ignores its parents, so a part of the star module can
    // be judged whether or not the module itself is shown.
    static bool Shown(const Loom::SceneObject* object) { return object->IsActiveSelf(); }
    // One long-lived particle a play.
    static Loom::ParticleEmitterSettings Burst() {
        // With no looping and no steady rate, particles come from the burst alone. A lifetime of
        // 10 s outlasts the short steps that follow, so IsAlive tells whether the effect has been
        // played.
        Loom::ParticleEmitterSettings settings;
        settings.looping = false;
        settings.rate = 0.0f;
        settings.burst = 1;
        settings.lifetimeMin = settings.lifetimeMax = 10.0f;
        return settings;
    }

    ResultWindow* window = nullptr;
    std::vector<ResultStar*> stars;
    Loom::RectTransform* fill = nullptr;
    Loomkit::Utils::UI::IntCounter* counter = nullptr;
};

TEST_F(ResultWindowTest, TwoOfThreeStarsLightOneByOneWhileTheBarMovesFromFourTenthsToSixTenths) {
    const ResultStars& arc = *window->resultStars;
    // Two of three stars collected, the bar going from 4 to 6 out of 10, and -1 because no star
    // level was opened.
    window->Initialize("2-5", 2, 3, 4, 6, 10, -1);
    EXPECT_TRUE(Shown(window->restartVariant));
    EXPECT_FALSE(Shown(window->continueVariant));
    EXPECT_TRUE(Shown(window->doBetterGO));
    EXPECT_FALSE(Shown(window->wellDoneGO));
    EXPECT_TRUE(Shown(&stars[2]->GameObject())) << "three places for three stars on the board";
    // The bar shows the old value right away, before time has moved.
    EXPECT_FLOAT_EQ(fill->GetSizeDelta().x, 0.4f * BAR_WIDTH);

    // Each star lights when its colour has turned, COLOR_TIME after its delay: initDelay + i x starDelay.
    Step(arc.initDelay);
    EXPECT_EQ(Lit(), (std::vector<bool>{false, false, false}));
    Step(ResultStar::COLOR_TIME);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(counter->Value1(), 4) << "the bar waits until 0.15 s after the first star";
    // This lands exactly on the second star's delay; COLOR_TIME is taken off because the step
    // before already spent it.
    Step(arc.starDelay - ResultStar::COLOR_TIME);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, false, false}));
    Step(ResultStar::COLOR_TIME);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false}));

    // The bar runs from initDelay + 0.15 for 2 x starDelay; the counter counts with it.
    const float barStart = arc.initDelay + 0.15f, barTime = 2.0f * arc.starDelay;
    // Goes to the middle of the bar's run. The bracket is the time already stepped, and halfway
    // from 4 to 6 the counter reads 5.
    Step(barStart + barTime / 2.0f - (arc.initDelay + arc.starDelay + ResultStar::COLOR_TIME));
    EXPECT_EQ(counter->Value1(), 5);
    EXPECT_EQ(counter->Value2(), 10);
    Step(barTime / 2.0f);
    EXPECT_FLOAT_EQ(fill->GetSizeDelta().x, 0.6f * BAR_WIDTH);
    EXPECT_EQ(counter->Value1(), 6);
    // A further second shows that nothing comes late: no third star, and no play button, since no
    // star level was opened.
    Step(1.0f);
    EXPECT_EQ(Lit(), (std::vector<bool>{true, true, false})) << "the missed star stays out";
    EXPECT_FALSE(Shown(&window->playStarLevelButton->GameObject()));
    EXPECT_TRUE(Shown(&window->starLevelProgress->GameObject()));
}

TEST_F(ResultWindowTest, AWinThatOpensAStarLevelFillsTheBarThenShowsThePlayButtonInItsPlace) {
    const ResultStars& arc = *window->resultStars;
    // The single star lifts the bar from 9 to 10 of 10, and the last argument names star level 3
    // as opened.
    window->Initialize("1-14", 1, 1, 9, 10, 10, 3);
    EXPECT_TRUE(Shown(window->continueVariant));
    EXPECT_TRUE(Shown(window->wellDoneGO));
    EXPECT_FALSE(Shown(&stars[1]->GameObject())) << "one star on the board, one place";
    EXPECT_EQ(window->playStarLevelButton->levelID, 3);
    // The bar starts 0.15 s after initDelay and runs for one starDelay, as one star was collected.
    const float full = arc.initDelay + 0.15f + arc.starDelay;
    Step(full / 2.0f);
    // Stops 0.01 s before the bar is full, so the swap is caught neither early nor late by the two
    // groups of checks.
    Step(full / 2.0f - 0.01f);
    EXPECT_FALSE(Shown(&window->playStarLevelButton->GameObject()));
    EXPECT_TRUE(Shown(&window->starLevelProgress->GameObject()));
    Step(0.01f);
    EXPECT_FLOAT_EQ(fill->GetSizeDelta().x, BAR_WIDTH);
    EXPECT_TRUE(Shown(&window->playStarLevelButton->GameObject())) << "the bar is full";
    EXPECT_FALSE(Shown(&window->starLevelProgress->GameObject()));
}

TEST_F(ResultWindowTest, ALevelWithoutStarsShowsNoStarsAndNoStarModule) {
    // Zero of zero stars counts as a full result, so the window congratulates and offers to
    // continue.
    window->Initialize("1-1", 0, 0, 0, 0, 10, -1);
    EXPECT_TRUE(Shown(window->continueVariant));
    EXPECT_TRUE(Shown(window->wellDoneGO));
    for (const ResultStar* star : stars)
        EXPECT_FALSE(Shown(&star->GameObject()));
    // The bar has a valid total of 10, yet the module is hidden because the level has no stars to
    // add to it.
    EXPECT_FALSE(Shown(window->starModuleGO));
}

TEST_F(ResultWindowTest, TheVariantsFollowTheCollectedStarsAndTheModuleHidesWithoutAStarLevelTotal) {
    struct Case {
        int stars, totalStars, totalValue;
        bool full, module;
    };
    // A result is full when the collected stars reach the total, so 4 of 3 and 0 of -1 are full as
    // well. The module needs both a total of stars and a bar total above zero: 1 of 1 with a bar
    // total of 0 hides it, and so does 0 of 0 with a bar total of 10.
    for (Case c : {Case{3, 3, 10, true, true}, Case{2, 3, 10, false, true}, Case{0, 3, 10, false, true},
                   Case{4, 3, 10, true, true}, Case{1, 1, 1, true, true}, Case{1, 1, 0, true, false},
                   Case{1, 1, -5, true, false}, Case{0, 0, 10, true, false}, Case{0, -1, 10, true, false}}) {
        // As a window fresh from its template.
        Loom::TweenManager::Shared().KillAll();
        // An earlier case may have hidden the module, and the test does not count on Initialize to
        // show it again.
        window->starModuleGO->SetActive(true);
        window->Initialize("2-5", c.stars, c.totalStars, 0, 1, c.totalValue, -1);
        const std::string name = std::to_string(c.stars) + " of " + std::to_string(c.totalStars) + ", bar total " +
                                 std::to_string(c.totalValue);
        EXPECT_EQ(Shown(window->continueVariant), c.full) << name;
        EXPECT_EQ(Shown(window->restartVariant), !c.full) << name;
        EXPECT_EQ(Shown(window->wellDoneGO), c.full) << name;
        EXPECT_EQ(Shown(window->doBetterGO), !c.full) << name;
        EXPECT_EQ(Shown(window->starModuleGO), c.module) << name;
        // There are as many star places as the level has stars, whatever was collected.
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(&stars[static_cast<std::size_t>(i)]->GameObject()), i < c.totalStars) << name << " star " << i;
    }
}

TEST_F(ResultWindowTest, EachStarSparklesAsItLightsAndTheCelebrationStartsWhenTheLastStarsTimeIsUp) {
    const ResultStars& arc = *window->resultStars;
    window->Initialize("4-4", 3, 3, 0, 3, 10, -1);
    EXPECT_FALSE(window->particles->IsAlive());
    // The first star lights (and sparkles) COLOR_TIME after initDelay.
    Step(arc.initDelay);
    // Stops just short of the moment the first star lights, to show that neither the light nor the
    // sparkle comes early.
    Step(ResultStar::COLOR_TIME - 0.01f);
    EXPECT_FALSE(stars[0]->IsLit());
    EXPECT_FALSE(stars[0]->particles->IsAlive());
    Step(0.01f);
    EXPECT_TRUE(stars[0]->IsLit());
    EXPECT_TRUE(stars[0]->particles->IsAlive());
    EXPECT_FALSE(stars[1]->particles->IsAlive());
    // The celebration after 3 x starDelay.
    const float celebration = 3.0f * arc.starDelay;
    // The time already stepped is taken off, and the step ends 0.01 s before the celebration is
    // due.
    Step(celebration - (arc.initDelay + ResultStar::COLOR_TIME) - 0.01f);
    EXPECT_FALSE(window->particles->IsAlive());
    Step(0.01f);
    EXPECT_TRUE(window->particles->IsAlive());
    // One play emits one particle, so a count of one shows the celebration was started once.
    ASSERT_EQ(window->particles->Simulation().Particles().size(), 1u);
}

TEST_F(ResultWindowTest, ThePlayButtonPunchesItsScaleWhenItAppearsAndSettlesExactlyBack) {
    const ResultStars& arc = *window->resultStars;
    window->Initialize("1-14", 1, 1, 9, 10, 10, 3);
    Loom::Transform& button = window->playStarLevelButton->GetTransform();
    const float full = arc.initDelay + 0.15f + arc.starDelay;
    // Two steps bring the bar exactly to full, where the button appears and its punch begins.
    Step(full / 2.0f);
    Step(full / 2.0f);
    ASSERT_TRUE(Shown(&window->playStarLevelButton->GameObject()));
    // A quarter of the first of ten swings over 0.2 s: near the top, 1 + 0.1 x (1 - 0.025).
    Step(0.005f);
    EXPECT_NEAR(button.GetLocalScale(), 1.0975f, 1e-3f);
    // 0.015 s is three quarters of the first 0.02 s swing, its lowest point: about 1 - 0.1 x (1 -
    // 0.075) = 0.9075.
    Step(0.01f);
    EXPECT_LT(button.GetLocalScale(), 0.95f) << "and swings back below";
    // Completes the 0.2 s of the punch. The scale is compared exactly, since any small remainder
    // would stay on the button.
    Step(0.185f);
    EXPECT_EQ(button.GetLocalScale(), 1.0f);
}

} // namespace

/*
 * Checks how the tab model accepts requests, slides between tabs and announces each switch. The
 * fixture builds a row of three tab views on a 540-wide screen, starts a context that binds the
 * model and its signals, and logs the showing and shown signals in one list. Tests request tabs,
 * step frames of 0.05 s and compare the log, the slide offset and which views are active. The
 * views have to exist before the context starts.
 */
#include "framework/tabs/TabModel.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/context/LoomContext.h"
#include "framework/tabs/ShowTabCommand.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::Tabs;

namespace {

// Satisfies the context template, which wants an initializer type; these tests need no work from
// it.
struct NoInitializer : Loomkit::Context::IContextInitializer {
    void InitializeContext() override {}
};
class TabContext : public Loomkit::Context::LoomContext<NoInitializer> {
protected:
    // The tab model alone: the bar and toggles have their own tests.
    void AddModules() override {}
    void MapBindings() override {
        // Bound as singletons so that the fixture listens to the same signal objects the model
        // dispatches.
        injectionBinder->BindSingleton<TabModel>();
        injectionBinder->BindSingleton<TabShowingSignal>();
        injectionBinder->BindSingleton<TabShownSignal>();
        // This binding makes a dispatched ShowTabSignal run the command, which asks the model for
        // the tab.
        commandBinder->Bind<ShowTabSignal>().To<ShowTabCommand>();
    }
};

class TabModelTest : public Loom::Testing::EngineFixture {
protected:
    static constexpr float STEP = 0.05f;

    void SetUp() override {
        EngineFixture::SetUp();
        // The width sets the distance between neighbouring tabs, hence the expected offsets 0,
        // -540 and -1080.
        Loom::Screen::SetSize(540, 960);
        {
            // The batch spans the whole build, so each view's tabType, assigned after
            // AddComponent, is set by the time the scope closes.
            Loom::SceneManager::AwakeBatch batch;
            Loom::SceneObject& canvas = Loom::SceneObject::Create("Canvas");
            canvas.AddComponent<Loom::Canvas>();
            Loom::SceneObject& row = Loom::SceneObject::Create("Tabs", &canvas);
            row.AddComponent<Loom::RectTransform>();
            screens = &row.AddComponent<ScreenContainer>();
            container = &row.AddComponent<TabContainer>();
            // The creation order gives the positions in the row and the indices in views:
            // LevelPacks 0, Gameplay 1, Marketplace 2.
            for (TabType type : {TabType::LevelPacks, TabType::Gameplay, TabType::Marketplace}) {
                Loom::SceneObject& tab = Loom::SceneObject::Create(ToString(type), &row);
                tab.AddComponent<Loom::RectTransform>();
                views.push_back(&tab.AddComponent<TabView>());
                views.back()->tabType = type;
            }
        }
        context.Start();
        model = &context.injectionBinder->GetInstance<TabModel>();
        // Builds a listener that logs its label and the tab, such as "shown Gameplay". Sharing one
        // list lets the tests check the order across both signals.
        auto record = [this](const char* what) {
            return [this, what](TabType tab) { events.push_back(std::string(what) + " " + ToString(tab)); };
        };
        showing = Loomkit::Context::SignalConnection(context.injectionBinder->GetInstance<TabShowingSignal>(),
                                                     record("showing"));
        shown =
            Loomkit::Context::SignalConnection(context.injectionBinder->GetInstance<TabShownSignal>(), record("shown"));
    }
    void TearDown() override {
        // The listeners capture the fixture, so they are disconnected before the rest is torn
        // down.
        showing.Reset();
        shown.Reset();
        EngineFixture::TearDown();
    }

    float Offset() const { return screens->Offset(); }

    TabContext context;
    ScreenContainer* screens = nullptr;
    TabContainer* container = nullptr;
    std::vector<TabView*> views;
    TabModel* model = nullptr;
    Loomkit::Context::SignalConnection showing, shown;
    std::vector<std::string> events;
};

TEST_F(TabModelTest, TheFirstRequestPassesEvenForTheInitialTabAndShowsWithoutSliding) {
    EXPECT_EQ(model->currentTab, TabType::LevelPacks);
    // The model already names LevelPacks as current, yet this first request is accepted. The same
    // request at the end of the test is refused, because by then the tab has really been shown.
    EXPECT_TRUE(model->ShowTab(TabType::LevelPacks, false));
    EXPECT_EQ(events, (std::vector<std::string>{"showing LevelPacks"}));
    Step(STEP);
    EXPECT_EQ(events, (std::vector<std::string>{"showing LevelPacks", "shown LevelPacks"}));
    EXPECT_FALSE(views[1]->IsTabActive());
    EXPECT_FALSE(views[2]->IsTabActive());
    EXPECT_FALSE(model->ShowTab(TabType::LevelPacks, true));
}

TEST_F(TabModelTest, AnAnimatedSwitchSlidesForItsDistanceAndEndsOnTheTab) {
    // Jumping to Gameplay and back checks both resting offsets and uses up the special case of the
    // first request.
    model->ShowTab(TabType::Gameplay, false);
    Step(STEP);
    EXPECT_FLOAT_EQ(Offset(), -540.0f);
    model->ShowTab(TabType::LevelPacks, false);
    Step(STEP);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
    events.clear();

    // Two screens: 2 x 0.1 + 0.25 = 0.45 s, with both tabs active on the way.
    ASSERT_TRUE(model->ShowTab(TabType::Marketplace, true));
    EXPECT_EQ(model->currentTab, TabType::Marketplace); // already, for TabShowing's listeners
    for (int i = 0; i < 8; ++i)
        Step(STEP); // 0.4 s
    // At 0.4 s of 0.45 s the slide is still under way, so the tab being left is still active and
    // no arrival is logged.
    EXPECT_TRUE(views[0]->IsTabActive());
    EXPECT_TRUE(views[2]->IsTabActive());
    EXPECT_EQ(events, (std::vector<std::string>{"showing Marketplace"}));
    Step(STEP); // 0.45 s
    // One step beyond the nominal end absorbs the rounding of nine added 0.05 s steps.
    Step(STEP);
    EXPECT_FLOAT_EQ(Offset(), -1080.0f);
    EXPECT_FALSE(views[0]->IsTabActive());
    EXPECT_EQ(events, (std::vector<std::string>{"showing Marketplace", "shown Marketplace"}));

    // Back towards the lower index takes as long for the same distance.
    events.clear();
    ASSERT_TRUE(model->ShowTab(TabType::LevelPacks, true));
    for (int i = 0; i < 8; ++i)
        Step(STEP); // 0.4 s
    EXPECT_EQ(events, (std::vector<std::string>{"showing LevelPacks"}));
    EXPECT_NE(Offset(), 0.0f);
    Step(STEP); // 0.45 s
    Step(STEP);
    EXPECT_FLOAT_EQ(Offset(), 0.0f);
    EXPECT_EQ(events, (std::vector<std::string>{"showing LevelPacks", "shown LevelPacks"}));
}

TEST_F(TabModelTest, TwoQuickRequestsAnnounceTwoSwitchesAndOneArrival) {
    model->ShowTab(TabType::Gameplay, false);
    Step(STEP);
    events.clear();
    ASSERT_TRUE(model->ShowTab(TabType::LevelPacks, true));
    Step(STEP);
    // The tab already being slid to is current: asking again changes nothing.
    EXPECT_FALSE(model->ShowTab(TabType::LevelPacks, true));
    ASSERT_TRUE(model->ShowTab(TabType::Marketplace, true));
    for (int i = 0; i < 20; ++i)
        Step(STEP);
    // The slide to LevelPacks would need 0.1 + 0.25 = 0.35 s but is replaced after 0.05 s, so that
    // tab is announced and never arrives. Twenty steps, a full second, are more than enough for
    // the second slide.
    EXPECT_EQ(events, (std::vector<std::string>{"showing LevelPacks", "showing Marketplace", "shown Marketplace"}));
    EXPECT_FLOAT_EQ(Offset(), -1080.0f);
    EXPECT_FALSE(views[0]->IsTabActive());
}

TEST_F(TabModelTest, TheShowTabSignalSwitchesAnimated) {
    // Starting from Gameplay makes LevelPacks a real change, and no frame runs between the
    // dispatch and the checks, so the command must act at once.
    model->ShowTab(TabType::Gameplay, false);
    Step(STEP);
    context.injectionBinder->GetInstance<ShowTabSignal>().Dispatch(TabType::LevelPacks);
    EXPECT_EQ(model->currentTab, TabType::LevelPacks);
    EXPECT_TRUE(screens->IsSliding());
}

TEST_F(TabModelTest, ATabWithoutAViewIsASetupError) {
    // The view is removed after the context has started, so the model has to find it missing when
    // the tab is requested.
    container->tabMap.erase(TabType::Marketplace);
    EXPECT_THROW(model->ShowTab(TabType::Marketplace, true), std::logic_error);
}

} // namespace

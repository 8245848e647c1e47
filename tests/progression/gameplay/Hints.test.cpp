// The hint display's state through the gameplay flow's signals: paying once per level, free
// switching afterwards and across restarts, the no-hints window with an empty balance, and the
// hints button's attention pulse.
#include "economy/economy/EconomyModel.h"
#include "economy/nohints/NoHintsWindow.h"
#include "engine/store/MemoryStore.h"
#include "framework/api/LoomApi.h"
#include "progression/gameplay/HintsCommands.h"
#include "progression/gameplay/HintsModel.h"
#include "tests/framework/windows/WindowTestScene.h"

#include <gtest/gtest.h>

using namespace Loomkit::Gameplay;
using Loomkit::Api::LoomApi;
using Loomkit::Tabs::TabType;

namespace {

// Stands in for the game's own module: it binds the hint model, the economy and the signals
// between them, and turns the toggle signal into a command as in play. The context gets this class
// only as a template argument, so a test has no instance to hand its config to.
class HintsTestModule : public Loomkit::Context::ContextModule {
public:
    // A static pointer to the running fixture's config. It must be set before the context starts,
    // because MapBindings dereferences it.
    static inline Loomkit::Economy::EconomyConfig* config = nullptr;
    void MapBindings() override {
        injectionBinder->BindValue(*config);
        injectionBinder->BindSingleton<Loomkit::Economy::ActiveSkinChangedSignal>();
        injectionBinder->BindSingleton<Loomkit::Economy::EconomyModel>();
        injectionBinder->BindSingleton<GameplayLoadedSignal>();
        injectionBinder->BindSingleton<Loomkit::Tabs::TabShownSignal>();
        injectionBinder->BindSingleton<HintsCTARefreshSignal>();
        injectionBinder->BindSingleton<HintsModel>();
        // Both changes of state run the same command, which passes them on to the LoomApi facade;
        // the fixture's board log listens there.
        BindSignalToCommand<HintActivatedSignal, DispatchLoomApiHintCommand>();
        BindSignalToCommand<HintDeactivatedSignal, DispatchLoomApiHintCommand>();
        BindSignalToCommand<ToggleHintSignal, ToggleHintCommand>();
    }
    void Initialize() override { GetInstance<HintsModel>().Init(); }
};

class HintsTest : public Loom::Testing::EngineFixture {
protected:
    // The order of these members matters. They are destroyed in reverse, so the context and its
    // models go while the store and the config still exist.
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    Loomkit::Economy::EconomyConfig config;
    Loomkit::Windows::Testing::TestContext<Loomkit::Windows::WindowModule, HintsTestModule> context;
    std::vector<std::string> board; // what the board heard through the facade
    // Values of the button's refresh signal in order of arrival: true starts the call for
    // attention, false stops it.
    std::vector<bool> cta;
    std::vector<Loom::Connection> connections;

    // The facade is static, so it is reset before use. The config pointer and the window template
    // have to be in place before Start; the listeners come after it because Get needs the
    // bindings.
    void SetUp() override {
        EngineFixture::SetUp();
        LoomApi::Reset();
        HintsTestModule::config = &config;
        Loomkit::Windows::Testing::BuildWindowLayer(
            {Loomkit::Windows::Testing::TemplateOf<Loomkit::NoHints::NoHintsWindow>("NoHintsWindow")});
        context.Start();
        connections.push_back(LoomApi::HintsActivated.Add([this] { board.push_back("on"); }));
        connections.push_back(LoomApi::HintsDeactivated.Add([this] { board.push_back("off"); }));
        connections.push_back(Get<HintsCTARefreshSignal>().AddListener([this](bool value) { cta.push_back(value); }));
    }
    void TearDown() override {
        LoomApi::Reset();
        EngineFixture::TearDown();
    }
    template <typename T> T& Get() { return context.injectionBinder->GetInstance<T>(); }
    Loomkit::Economy::EconomyModel& Economy() { return Get<Loomkit::Economy::EconomyModel>(); }
    HintsModel& Hints() { return Get<HintsModel>(); }
    void Load(int pack, int level) { Get<GameplayLoadedSignal>().Dispatch({pack, level}); }
    void Press() { Get<ToggleHintSignal>().Dispatch(); }
    // Looks at the top window only: a no-hints window covered by another one counts as not open.
    bool NoHintsWindowOpen() {
        return Get<Loomkit::Windows::WindowModel>().GetTop() != nullptr &&
               dynamic_cast<Loomkit::NoHints::NoHintsWindow*>(Get<Loomkit::Windows::WindowModel>().GetTop());
    }
};

// The steps build on each other in one context, so neither their order nor their balances can be
// changed singly. The balance goes 3, 2 at the first press, and 1 only at the first press on the
// next level.
TEST_F(HintsTest, OneHintPerLevelSwitchingIsFreeAfterwardsAndAcrossRestarts) {
    Economy().AddHints(2); // 3 with the new player's hint
    Load(0, 4);
    struct Step {
        const char* what;
        std::function<void()> act;
        int balance;
        bool on;
        // The whole log since the start of the test, not just what this step adds.
        std::vector<std::string> board;
    };
    const std::vector<Step> steps = {
        {"switch on: paid", [&] { Press(); }, 2, true, {"on"}},
        {"switch off: no refund", [&] { Press(); }, 2, false, {"on", "off"}},
        {"switch on again: free", [&] { Press(); }, 2, true, {"on", "off", "on"}},
        {"restart: the new board shows it too", [&] { Load(0, 4); }, 2, true, {"on", "off", "on", "on"}},
        {"off, restart, on: still free",
         [&] {
             // Adds "off", then nothing, then "on": a restart while the display is off tells the
             // board nothing, whereas the restart before it, with the display on, sent another
             // "on".
             Press();
             Load(0, 4);
             Press();
         },
         2,
         true,
         {"on", "off", "on", "on", "off", "on"}},
        {"next level: off and unpaid", [&] { Load(0, 5); }, 2, false, {"on", "off", "on", "on", "off", "on", "off"}},
        {"on there: paid", [&] { Press(); }, 1, true, {"on", "off", "on", "on", "off", "on", "off", "on"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        EXPECT_EQ(Economy().NumHints(), step.balance);
        EXPECT_EQ(Hints().IsHintActive(), step.on);
        EXPECT_EQ(board, step.board);
    }
    EXPECT_FALSE(NoHintsWindowOpen());
}

TEST_F(HintsTest, AnEmptyBalanceOpensTheNoHintsWindowAndChangesNothing) {
    // An ASSERT, since the rest means nothing unless the balance really went from 1 to 0.
    ASSERT_TRUE(Economy().TryUseHint()); // the new player's hint, spent elsewhere
    Load(1, 0);
    Press();
    EXPECT_TRUE(NoHintsWindowOpen());
    EXPECT_FALSE(Hints().IsHintActive());
    // A refused press must not mark the level as paid, or the next press would be free.
    EXPECT_FALSE(Hints().WasHintActivated());
    EXPECT_EQ(Economy().NumHints(), 0);
    EXPECT_TRUE(board.empty());
    // A hint earned there (the ad) is spent by the next press.
    Economy().AddHint();
    // The balance goes from 0 to 1 and back to 0, which shows that this press was paid for and not
    // taken as a free switch.
    Press();
    EXPECT_TRUE(Hints().IsHintActive());
    EXPECT_EQ(Economy().NumHints(), 0);
}

TEST_F(HintsTest, TheButtonCallsForAttentionFifteenSecondsAfterALoadWhileTheDisplayIsOff) {
    // A quarter is exact in binary, so 60 steps add up to 15 s without rounding; a step such as
    // 0.1 could end the wait a frame early or late.
    constexpr float STEP = 0.25f; // exact steps: the wait ends on a frame
    Load(0, 1);
    // Drops what the load itself may have sent, so that only the wait is judged.
    cta.clear();
    // 60 - 1 = 59 frames, or 14.75 s: one frame short of the pulse.
    Run(static_cast<int>(HintsModel::CTA_DELAY / STEP) - 1, STEP);
    EXPECT_TRUE(cta.empty());
    Run(1, STEP); // 15 s exactly
    EXPECT_EQ(cta, std::vector<bool>{true});

    // Leaving the board's tab stops it; coming back waits the whole delay again.
    cta.clear();
    Get<Loomkit::Tabs::TabShownSignal>().Dispatch(TabType::LevelPacks);
    EXPECT_EQ(cta, std::vector<bool>{false});
    // 25 s, well past the delay, so a wait still running behind another tab would show up here.
    Run(100, STEP);
    EXPECT_EQ(cta, std::vector<bool>{false});
    Get<Loomkit::Tabs::TabShownSignal>().Dispatch(TabType::Gameplay);
    // By 14.75 s after the return a second false has arrived but no true, so the time spent away
    // did not count.
    Run(static_cast<int>(HintsModel::CTA_DELAY / STEP) - 1, STEP);
    EXPECT_EQ(cta, (std::vector<bool>{false, false}));
    Run(1, STEP);
    EXPECT_EQ(cta, (std::vector<bool>{false, false, true}));

    // Switching the display on stops it and no pulse follows while it is on.
    cta.clear();
    // The new player's single hint pays for this press, so the display really goes on.
    Press();
    EXPECT_EQ(cta, std::vector<bool>{false});
    Run(100, STEP);
    EXPECT_EQ(cta, std::vector<bool>{false});
}

} // namespace

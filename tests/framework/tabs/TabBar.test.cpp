/*
 * Tests the tab bar and its toggles together with the real tab module. The fixture builds a canvas
 * with a row of tab views and a bar with two toggles, and each test calls Start() before it uses
 * the model. Tab switches then go through the model or a toggle's click, and the tests read the
 * results from the bar's size and colour, the toggles' flags, the back handler and two counters.
 */
#include "framework/tabs/TabBar.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/api/IAudioPlayer.h"
#include "framework/audio/AudioClipsConfig.h"
#include "framework/context/LoomContext.h"
#include "framework/tabs/TabModule.h"
#include "framework/tabs/TabToggle.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::Tabs;

namespace {

// Stands in for the audio player: it counts the requests and plays nothing.
class SilentPlayer : public Loomkit::Api::IAudioPlayer {
public:
    Loom::AudioSource* PlaySfx(const Loomkit::Audio::AudioClipData&, float) override {
        ++clicks;
        // There is no audio source to hand out, so the caller gets null.
        return nullptr;
    }
    int clicks = 0;
};

struct NoInitializer : Loomkit::Context::IContextInitializer {
    void InitializeContext() override {}
};
class BarContext : public Loomkit::Context::LoomContext<NoInitializer> {
public:
    // The bound objects are public members, so a test can read the click count through the context
    // after the toggles have used the player.
    SilentPlayer player;
    Loomkit::Audio::AudioClipsConfig clips;

protected:
    void AddModules() override { Add<TabModule>(); }
    void MapBindings() override {
        injectionBinder->BindValue<Loomkit::Api::IAudioPlayer>(player);
        injectionBinder->BindValue(clips);
    }
};

class TabBarTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Loom::Screen::SetSize(540, 960);
        // Lives until SetUp returns, so the batch is over before a test calls Start().
        Loom::SceneManager::AwakeBatch batch;
        Loom::SceneObject& canvas = Loom::SceneObject::Create("UI");
        canvas.AddComponent<Loom::Canvas>();
        Loom::SceneObject& row = Loom::SceneObject::Create("Tabs", &canvas);
        row.AddComponent<Loom::RectTransform>();
        row.AddComponent<ScreenContainer>();
        // Three tabs get a view, while the bar below has toggles for just the first two.
        for (TabType type : {TabType::LevelPacks, TabType::Gameplay, TabType::Marketplace}) {
            Loom::SceneObject& tab = Loom::SceneObject::Create(ToString(type), &row);
            tab.AddComponent<Loom::RectTransform>();
            tab.AddComponent<TabView>().tabType = type;
        }
        row.AddComponent<TabContainer>();
        Loom::SceneObject& barObject = Loom::SceneObject::Create("TabBar", &canvas);
        barObject.AddComponent<Loom::RectTransform>().SetSizeDelta({540.0f, TabBar::MENU_HEIGHT});
        background = &barObject.AddComponent<Loom::Image>();
        // This colour must be set before the bar starts, as the bar takes its normal colour from
        // the image. The first test compares the two.
        background->SetColor(Loom::Color(0.1f, 0.2f, 0.3f, 1.0f));
        bar = &barObject.AddComponent<TabBar>();
        bar->background = background;
        for (TabType type : {TabType::LevelPacks, TabType::Gameplay}) {
            Loom::SceneObject& object = Loom::SceneObject::Create(std::string(ToString(type)) + "Toggle", &barObject);
            object.AddComponent<Loom::RectTransform>();
            Loom::SceneObject& iconObject = Loom::SceneObject::Create("Icon", &object);
            iconObject.AddComponent<Loom::RectTransform>();
            Loom::SceneObject& bgObject = Loom::SceneObject::Create("ActiveBg", &object);
            bgObject.AddComponent<Loom::RectTransform>();
            bgObject.AddComponent<Loom::CanvasGroup>();
            auto& toggle = object.AddComponent<TabToggle>();
            toggle.tabType = type;
            toggle.icon = &iconObject.AddComponent<Loom::Image>();
            toggle.activeBg = &bgObject.AddComponent<TabActiveBg>();
            // The gameplay toggle alone gets a back handler, so a back press can lead to the board
            // but not to the packs.
            if (type == TabType::Gameplay) {
                object.AddComponent<Loomkit::Back::BackHandler>();
                gameplay = &toggle;
            } else {
                packs = &toggle;
            }
        }
    }
    // Separate from SetUp, so model stays null until a test calls it. It also connects the counter
    // for pack closings.
    void Start() {
        context.Start();
        model = &context.injectionBinder->GetInstance<TabModel>();
        hidden = Loomkit::Context::SignalConnection(
            context.injectionBinder->GetInstance<Loomkit::LevelPacks::HideLevelPackSignal>(), [this] { ++packHides; });
    }
    float Height() const { return bar->GetComponent<Loom::RectTransform>()->GetSizeDelta().y; }

    BarContext context;
    TabBar* bar = nullptr;
    Loom::Image* background = nullptr;
    TabToggle* packs = nullptr;
    TabToggle* gameplay = nullptr;
    TabModel* model = nullptr;
    // Declared after context and so destroyed before it: the connection goes while the signal it
    // belongs to still exists.
    Loomkit::Context::SignalConnection hidden;
    int packHides = 0;
};

TEST_F(TabBarTest, GameplayModeStartsOneFrameAfterTheSwitchAndEndsAtOnce) {
    Start();
    EXPECT_EQ(bar->normalColor, Loom::Color(0.1f, 0.2f, 0.3f, 1.0f));
    model->ShowTab(TabType::Gameplay, false);
    // The toggle is marked active within the call, but gameplay mode waits for the next frame in
    // the bar and the toggle alike.
    EXPECT_FALSE(bar->isGameplay);
    EXPECT_FALSE(gameplay->isGameplay);
    EXPECT_TRUE(gameplay->isActive);
    Step(0.05f);
    EXPECT_TRUE(bar->isGameplay);
    EXPECT_TRUE(gameplay->isGameplay);
    // 3 x 0.05 = 0.15 s, enough for the refresh to finish, so height and colour have reached their
    // end values.
    Loom::Testing::EngineFixture::Run(3, 0.05f); // the 0.1 s refresh
    EXPECT_FLOAT_EQ(Height(), TabBar::GAMEPLAY_HEIGHT);
    EXPECT_EQ(background->GetColor(), bar->gameplayColor);

    // Leaving needs no frame for the flags, even with an animated switch. Height and colour still
    // take the refresh time to go back.
    model->ShowTab(TabType::LevelPacks, true);
    EXPECT_FALSE(bar->isGameplay); // leaving is at once
    EXPECT_FALSE(packs->isGameplay);
    EXPECT_TRUE(packs->isActive);
    EXPECT_FALSE(gameplay->isActive);
    Loom::Testing::EngineFixture::Run(3, 0.05f);
    EXPECT_FLOAT_EQ(Height(), TabBar::MENU_HEIGHT);
    EXPECT_EQ(background->GetColor(), bar->normalColor);

    // Hiding moves the bar to its hidden position, and the move is over within the same 0.15 s.
    bar->SetVisible(false);
    Loom::Testing::EngineFixture::Run(3, 0.05f);
    EXPECT_FLOAT_EQ(bar->GetComponent<Loom::RectTransform>()->GetAnchoredPosition().y, TabBar::HIDDEN_Y);
}

TEST_F(TabBarTest, TogglesShowTheirTabAndTheBackKeyReturnsToTheBoard) {
    Start();
    model->ShowTab(TabType::Gameplay, false);
    auto* back = gameplay->GameObject().GetComponent<Loomkit::Back::BackHandler>();
    EXPECT_FALSE(back->IsEnabled()) << "on the board the toggle takes no back press";

    // The board is current, so this click switches to the packs. From then on the gameplay toggle
    // accepts the back key.
    packs->Click();
    EXPECT_EQ(model->currentTab, TabType::LevelPacks);
    EXPECT_TRUE(back->IsEnabled());
    EXPECT_EQ(context.player.clicks, 1) << "the click sound follows the action";
    // The packs toggle on its own tab closes the open pack instead.
    packs->Click();
    EXPECT_EQ(packHides, 1);
    // An open pack takes over the back key; closing it gives it back to the toggle.
    context.injectionBinder->GetInstance<Loomkit::LevelPacks::ShowLevelPackSignal>().Dispatch(2, 0.5f);
    EXPECT_FALSE(back->IsEnabled());
    context.injectionBinder->GetInstance<Loomkit::LevelPacks::HideLevelPackSignal>().Dispatch();
    EXPECT_TRUE(back->IsEnabled());

    // The handler goes through the toggle's own click, so the model switches tabs and the handler
    // disables itself again.
    back->Back(); // presses the gameplay toggle
    EXPECT_EQ(model->currentTab, TabType::Gameplay);
    EXPECT_FALSE(back->IsEnabled());
    gameplay->Click(); // already there: nothing, and no pack is closed
    EXPECT_EQ(model->currentTab, TabType::Gameplay);
    // One comes from the second packs click and one from the hide signal dispatched by hand. The
    // gameplay toggle's presses add none.
    EXPECT_EQ(packHides, 2); // the click and the dispatch above
}

} // namespace

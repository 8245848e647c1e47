// The head-up display over the board, driven by the gameplay flow's signals: the button group and
// the touch-anywhere layer through the tab and win states, and the star symbols with their pulse.
#include "progression/gameplay/ui/GameplayHud.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/UiBuild.h"
#include "tests/progression/levelpacks/LevelPacksFixture.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace Loomkit::Gameplay;
using namespace Loomkit::Gameplay::UI;
using Loom::UiBuild::Element;
using Loom::UiBuild::RectOf;
using Loomkit::Tabs::TabType;

namespace {

// Holds the canvas and the signals for both tests. The mediators are locals of the tests and keep
// plain pointers to these signals, so the signals must outlive them, which being members of the
// fixture ensures.
class GameplayHudTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        canvas = &Loom::SceneObject::Create("UI");
        RectOf(*canvas);
        canvas->AddComponent<Loom::Canvas>();
    }
    Loom::SceneObject* canvas = nullptr;
    Loomkit::Tabs::TabShownSignal tabShown;
    GameplayWonSignal won;
    GameplayLoadedSignal loaded;
    LoadingGameplaySignal loading;
    StarsChangedSignal starsChanged;
};

// Runs one mediator through a sequence of signals. The buttons need both the gameplay tab and a
// board not yet won, while the touch layer follows the win alone and stays through tab changes
// until another level is loaded.
TEST_F(GameplayHudTest, TheButtonsShowOnlyWhileALevelIsPlayedOnTheBoardsTabAndTheTouchLayerOnlyAfterAWin) {
    Loom::SceneObject& hud = Element("HUD", *canvas);
    auto& buttons = RectOf(Element("GameplayButtons", hud));
    // The group is placed where it belongs from the start, and later checks expect the same
    // height, so an animation that moved it instead of scaling it would fail.
    buttons.SetAnchoredPosition({0.0f, GameplayUIView::SHOWN_Y});
    Loom::SceneObject& touch = Element("TouchAnywhere", hud);
    touch.SetActive(false);
    auto& view = hud.AddComponent<GameplayUIView>();
    view.buttons = &buttons;
    view.touchAnywhereGO = &touch;
    GameplayUIMediator mediator;
    mediator.view = &view;
    mediator.tabShown = &tabShown;
    mediator.gamepalyWon = &won;
    mediator.gameplayLoaded = &loaded;
    mediator.loadingGameplay = &loading;
    // Comes after the view and all four signals are set, and before the first dispatch, so that
    // the mediator is complete when it starts to listen.
    mediator.OnRegister();

    // Passed to the signal by address, so it has to live until the last dispatch at the end of the
    // test.
    GameplayWinData win(0, 1, 1, 1);
    struct Case {
        const char* event;
        std::function<void()> dispatch;
        bool buttonsShown, touchShown;
    };
    // The order matters: each case starts from the state the one before it left. After the win,
    // going to the packs tab and back still shows the touch layer and no buttons; loading the next
    // level ends that and brings the buttons back. A level loaded while the packs tab is open
    // shows neither, until the gameplay tab returns.
    const std::vector<Case> cases = {
        {"gameplay tab", [&] { tabShown.Dispatch(TabType::Gameplay); }, true, false},
        {"won", [&] { won.Dispatch(&win); }, false, true},
        {"packs tab after the win", [&] { tabShown.Dispatch(TabType::LevelPacks); }, false, true},
        {"back on the won board", [&] { tabShown.Dispatch(TabType::Gameplay); }, false, true},
        {"next level loaded",
         [&] {
             loaded.Dispatch(LevelID{0, 2});
         },
         true, false},
        {"packs tab", [&] { tabShown.Dispatch(TabType::LevelPacks); }, false, false},
        {"a level loaded from the packs tab",
         [&] {
             loaded.Dispatch(LevelID{0, 3});
         },
         false, false},
        {"gameplay tab again", [&] { tabShown.Dispatch(TabType::Gameplay); }, true, false},
    };
    for (const Case& c : cases) {
        c.dispatch();
        // Checked before any time passes, so the touch layer has to switch within the dispatch
        // itself, unlike the buttons, which get a full DURATION to arrive.
        EXPECT_EQ(touch.IsActiveSelf(), c.touchShown) << c.event;
        // The group's tween lands exactly at its end.
        Step(GameplayUIView::DURATION / 2.0f);
        Step(GameplayUIView::DURATION / 2.0f);
        EXPECT_FLOAT_EQ(buttons.GetTransform().GetLocalScale(), c.buttonsShown ? 1.0f : 0.0f) << c.event;
        // It grows and shrinks in its place above the bar.
        EXPECT_FLOAT_EQ(buttons.GetAnchoredPosition().y, GameplayUIView::SHOWN_Y) << c.event;
    }
    // A hide cut short by a show ends shown.
    tabShown.Dispatch(TabType::LevelPacks);
    Step(0.1f);
    tabShown.Dispatch(TabType::Gameplay);
    // A whole DURATION after the show, the interrupted hide would have run out as well. Had it
    // kept running beside the show, it could have left the scale below 1.
    Step(GameplayUIView::DURATION);
    EXPECT_FLOAT_EQ(buttons.GetTransform().GetLocalScale(), 1.0f);
    EXPECT_FLOAT_EQ(buttons.GetAnchoredPosition().y, GameplayUIView::SHOWN_Y);

    mediator.OnRemove();
    // The touch layer has been off since the next level was loaded, and this signal turned it on
    // in the second case above. That it stays off now shows the mediator let go of the signal.
    won.Dispatch(&win);
    EXPECT_FALSE(touch.IsActiveSelf()) << "a removed mediator hears nothing";
}

// Follows three symbols through loading, lighting, undoing and an interrupted pulse. Which level
// is coming or loaded sets how many symbols show; after that, each change of stars carries both
// the filled count and the total.
TEST_F(GameplayHudTest, StarsShowTheLevelsCountLightWithAPulseAndGoOutAtOnce) {
    const Loom::Color inactive(1.0f, 1.0f, 1.0f, 0.2f), active(1.0f, 0.8f, 0.2f, 1.0f);
    Loom::SceneObject& row = Element("Stars", *canvas);
    std::vector<GameplayStar*> symbols;
    std::vector<Loom::SvgImage*> pictures;
    for (int i = 0; i < 3; ++i) {
        Loom::SceneObject& object = Element("Star" + std::to_string(i + 1), row);
        auto& star = object.AddComponent<GameplayStar>();
        star.inactiveColor = inactive;
        star.activeColor = active;
        // The pictures are only switched here, never drawn, so the files need not exist.
        pictures.push_back(&object.AddComponent<Loom::SvgImage>("outline.svg", inactive));
        star.picture = pictures.back();
        star.activePicture = "filled.svg";
        star.inactivePicture = "outline.svg";
        symbols.push_back(&star);
    }
    // Added after the three symbols exist, because the view gathers its children by itself and
    // nothing here hands them over.
    auto& view = row.AddComponent<GameplayStarsView>();
    ASSERT_EQ(view.stars, symbols) << "the symbols are the view's children, in order";
    auto config = Loomkit::LevelPacks::Testing::MakeConfig({3}, 0, {}, 3);
    auto two = std::make_unique<Loomkit::LevelPacks::BakedLevelConfig>(7, 0);
    // The count is set before the entry moves into the pack, which owns it from then on. Level 1
    // now has 2 stars while level 0 keeps 3, so the checks below can tell which level was looked
    // up.
    two->stars = 2;
    config->GetPack(0)->SetLevel(1, std::move(two));
    GameplayStarsMediator mediator;
    mediator.view = &view;
    mediator.starsChanged = &starsChanged;
    mediator.gameplayLoaded = &loaded;
    mediator.loadingGameplay = &loading;
    mediator.levelPacksConfig = config.get();
    // Counted before OnRegister and before any signal, so the symbols must be hidden without the
    // mediator's help.
    EXPECT_EQ(std::count_if(symbols.begin(), symbols.end(),
                            [](GameplayStar* star) { return star->GameObject().IsActiveSelf(); }),
              0)
        << "no level yet, no stars";
    mediator.OnRegister();
    // Counts each symbol's own active flag, with true adding 1.
    const auto visible = [&] {
        int count = 0;
        for (GameplayStar* star : symbols)
            count += star->GameObject().IsActiveSelf();
        return count;
    };
    const auto scale = [&](int i) { return symbols[static_cast<std::size_t>(i)]->GetTransform().GetLocalScale(); };

    // A load that begins shows the coming level's count at once.
    loading.Dispatch(LevelID{0, 1});
    EXPECT_EQ(visible(), 2) << "the coming level's stars while it loads";
    // Deliberately another level than the one announced as loading: the count has to go from 2 to
    // 3, which a mediator that ignored this signal would miss.
    loaded.Dispatch(LevelID{0, 0});
    EXPECT_EQ(visible(), 3) << "the level's configured stars";
    // One star of three is filled, so only the first symbol pulses; the second is checked further
    // down to have stayed unlit.
    starsChanged.Dispatch(1, 3);
    // The pulse takes PULSE_HALF, 0.15 s, to grow and the same to shrink. The steps stop at 0.075
    // s on the way up, at 0.15 s on the top, where colour and picture change, and at 0.3 s back at
    // normal size.
    Step(GameplayStar::PULSE_HALF / 2.0f);
    EXPECT_GT(scale(0), 1.0f);
    EXPECT_LT(scale(0), GameplayStar::PULSE_SCALE);
    EXPECT_EQ(pictures[0]->GetColor(), inactive) << "still unlit half way up";
    EXPECT_EQ(pictures[0]->GetPath(), "outline.svg");
    Step(GameplayStar::PULSE_HALF / 2.0f);
    EXPECT_FLOAT_EQ(scale(0), GameplayStar::PULSE_SCALE);
    EXPECT_EQ(pictures[0]->GetColor(), active) << "lit at the top of the pulse";
    EXPECT_EQ(pictures[0]->GetPath(), "filled.svg") << "the filled star from 0.15 s on";
    Step(GameplayStar::PULSE_HALF);
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_EQ(pictures[0]->GetPath(), "filled.svg");
    EXPECT_EQ(pictures[1]->GetColor(), inactive);
    EXPECT_EQ(pictures[1]->GetPath(), "outline.svg");

    // Undoing the step turns it back at once; the board's own total decides how many show.
    starsChanged.Dispatch(0, 2);
    // No step lies between the dispatch and these checks, so going out may not wait for an
    // animation. The total of 2 also overrides the 3 configured for the loaded level.
    EXPECT_EQ(pictures[0]->GetColor(), inactive);
    EXPECT_EQ(pictures[0]->GetPath(), "outline.svg") << "the outline at once";
    EXPECT_FLOAT_EQ(scale(0), 1.0f);
    EXPECT_EQ(visible(), 2);
    // Going out in the middle of a pulse stops it.
    starsChanged.Dispatch(1, 2);
    Step(GameplayStar::PULSE_HALF / 2.0f);
    starsChanged.Dispatch(0, 2);
    // Long enough for a whole pulse. The stopped one was 0.075 s short of its top, so if it were
    // still alive it would pass that point here and light the symbol again.
    Step(GameplayStar::PULSE_HALF * 2.0f);
    EXPECT_EQ(pictures[0]->GetColor(), inactive);
    EXPECT_EQ(pictures[0]->GetPath(), "outline.svg") << "the stopped pulse switches nothing";
    EXPECT_FLOAT_EQ(scale(0), 1.0f);

    loaded.Dispatch(LevelID{0, 1});
    EXPECT_EQ(visible(), 2);
    // The configuration has no pack 5. Two symbols were showing just before, so the old count must
    // be cleared and not kept.
    loaded.Dispatch(LevelID{5, 0});
    EXPECT_EQ(visible(), 0) << "a level without an entry shows none";
    mediator.OnRemove();
}

} // namespace

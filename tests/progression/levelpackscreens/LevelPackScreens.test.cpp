// The level pack screens' logic on the real card and level button templates, with the progress
// models over an in-memory store: texts, locks, highlights, star rows, the order of the cards.
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/api/LoomApi.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/RomanInt.h"
#include "progression/levelpackscreens/LevelPackFactories.h"
#include "progression/levelpackscreens/LevelPackLocked.h"
#include "progression/levelpackscreens/LevelPackMediators.h"
#include "progression/levelpackscreens/LevelPackScreenBuilder.h"
#include "tests/progression/levelpacks/LevelPacksFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loomkit::LevelPacks;
using Loomkit::LevelPacks::Testing::LevelPacksFixture;
using Loomkit::LevelPacks::Testing::MakeConfig;

namespace {

// Adds a canvas to hold cards and buttons, and helpers that wire factories and mediators to the
// fixture's models with plain pointers. Mediators made here must be gone before those models are
// replaced.
class LevelPackScreensTest : public LevelPacksFixture {
protected:
    void SetUp() override {
        LevelPacksFixture::SetUp();
        // The real templates are built in these tests, so the content folder points into the
        // source tree; TearDown clears it again.
        Loom::RunFolders::Set({}, std::string(LOOM_SOURCE_DIR) + "/content");
        Loom::SceneObject& ui = Loom::SceneObject::Create("UI");
        ui.AddComponent<Loom::RectTransform>();
        ui.AddComponent<Loom::Canvas>();
        root = &ui;
    }
    void TearDown() override {
        // The current level is static state: left in place, it would carry its highlight into the
        // next test.
        Loomkit::Api::LoomApi::Reset();
        LevelPacksFixture::TearDown();
        Loom::RunFolders::Set({}, {});
    }

    // A pooled factory of `T` copies under the canvas, fed the fixture's configuration.
    template <typename F> F& Factory(Loom::Template recipe) {
        Loom::SceneObject& object = Loom::SceneObject::Create("Factory", root);
        object.AddComponent<Loom::RectTransform>();
        auto& factory = object.AddComponent<F>();
        factory.template_ = std::move(recipe);
        // With pooling on, an instance given back through ReleaseInstance can be handed out again
        // by a later GetInstance or GetButtons.
        factory.pooled = true;
        // This is a plain pointer into the fixture's config, so a test that replaces the config
        // must set it again.
        factory.levelPacksConfig = config.get();
        return factory;
    }
    // A mediator wired by hand, as the context wires it.
    template <typename M> std::unique_ptr<M> Mediate(typename M::ViewType& view) {
        auto mediator = std::make_unique<M>();
        // The view, the models and the signal are filled in before OnRegister, so nothing the
        // mediator does there can meet a missing one. The caller owns the result and keeps it
        // alive for as long as the view should react.
        mediator->view = &view;
        mediator->levelPacksModel = packs.get();
        mediator->starPackModel = star.get();
        mediator->gameplayLoaded = &loaded;
        mediator->OnRegister();
        return mediator;
    }
    // M cannot be deduced from typename M::ViewType, so these overloads pick the mediator from the
    // type of the view and let the tests write Mediate(view).
    auto Mediate(LevelPackInfoView& view) { return Mediate<LevelPackInfoMediator>(view); }
    auto Mediate(LevelButton& view) { return Mediate<LevelButtonMediator>(view); }
    // As the context ends a mediation: OnRemove, then the mediator goes, and its callbacks with it.
    template <typename M> static void Unmediate(std::unique_ptr<M>& mediator) {
        mediator->OnRemove();
        mediator.reset();
    }
    // Takes the parents into account: an object that is on inside a hidden parent is not shown,
    // and neither is a null one.
    static bool Shown(const Loom::SceneObject* object) { return object && object->IsActiveInHierarchy(); }
    // The marker keeps a missing text component apart from an empty text, which pack 0's title is
    // expected to have.
    static std::string TextOf(const Loom::Text* text) { return text ? text->GetText() : "<none>"; }

    Loom::SceneObject* root = nullptr;
    // Dispatching this plays the part of a level start for the mediators made by Mediate.
    Loomkit::Gameplay::GameplayLoadedSignal loaded;
};

TEST_F(LevelPackScreensTest, CardsShowTheirPackProgressLockAndTheHighlightOfThePackInPlay) {
    // Packs of 3, 0 and 2 levels, 3 stars each.
    auto& factory = Factory<LevelPackButtonFactory>(LevelPackScreenBuilder::PackCardTemplate());
    LevelPackButton& first = factory.GetInstance(0);
    LevelPackButton& last = factory.GetInstance(2);
    auto firstMediator = Mediate(first.Info());
    auto lastMediator = Mediate(last.Info());
    struct Case {
        const char* what;
        // Pack and level of what is completed in this step. The models are kept from case to case,
        // so progress adds up: two levels with 2 stars give 4/9, and a third with 3 stars gives
        // 7/9.
        std::vector<std::pair<int, int>> completed;
        int stars;
        const char* firstLevels;
        const char* firstStars;
        float firstBar;
        bool lastUnlocked;
    };
    const std::vector<Case> cases = {
        {"fresh", {}, 3, "0/3", "0/9", 0.0f, false},
        {"two levels", {{0, 0}, {0, 1}}, 2, "2/3", "4/9", 2.0f / 3.0f, false},
        // The full counter reads as its text when full; the empty pack 1 passes the unlock on.
        {"all levels", {{0, 2}}, 3, "100%", "7/9", 1.0f, true},
    };
    for (const Case& c : cases) {
        Complete(c.completed, c.stars);
        // The cards are refreshed by hand after the progress changes, so the checks below read the
        // state of this case.
        firstMediator->Refresh();
        lastMediator->Refresh();
        LevelPackInfoView& info = first.Info();
        EXPECT_EQ(TextOf(info.title), "") << "pack 0 has no authored title here";
        EXPECT_EQ(info.levelsCounter->Format(), c.firstLevels) << c.what;
        EXPECT_EQ(info.stars->counter->Format(), c.firstStars) << c.what;
        EXPECT_FLOAT_EQ(info.progressBar->fillAmount, c.firstBar) << c.what;
        EXPECT_EQ(info.background->GetColor(), config->levelPacks[0].color) << c.what;
        EXPECT_TRUE(Shown(&info.levelPackNumber->romanInt->GameObject())) << c.what;
        EXPECT_FALSE(Shown(info.levelPackNumber->lockGO)) << c.what;

        LevelPackInfoView& locked = last.Info();
        // Pack 2 stays locked at two of three levels and opens once all three are done, although
        // two of the nine stars are still missing. Completed levels decide here, not a full star
        // count.
        EXPECT_EQ(Shown(locked.levelPackNumber->lockGO), !c.lastUnlocked) << c.what;
        EXPECT_EQ(Shown(&locked.levelPackNumber->romanInt->GameObject()), c.lastUnlocked) << c.what;
        EXPECT_EQ(Shown(&locked.stars->GameObject()), c.lastUnlocked) << "stars only on an open pack: " << c.what;
        // A locked card takes the view's disabled colour instead of the colour configured for its
        // pack.
        EXPECT_EQ(locked.background->GetColor(), c.lastUnlocked ? config->levelPacks[2].color : locked.disabledColor)
            << c.what;
    }
    EXPECT_EQ(TextOf(first.Info().levelPackNumber->romanInt->GameObject().GetComponent<Loom::Text>()), "I");
    EXPECT_EQ(last.PackID(), 2);
    EXPECT_EQ(TextOf(last.Info().levelPackNumber->romanInt->GameObject().GetComponent<Loom::Text>()), "III");

    // The ring follows the level in play, refreshed by every level start.
    Loomkit::Api::LoomApi::currentLevel = {2, 1};
    loaded.Dispatch({2, 1});
    EXPECT_FALSE(Shown(&first.Info().levelPackNumber->stroke->GameObject()));
    EXPECT_TRUE(Shown(&last.Info().levelPackNumber->stroke->GameObject()));
    Unmediate(firstMediator);
    Unmediate(lastMediator);
}

TEST_F(LevelPackScreensTest, APooledCardGivenAnotherPackShowsThatPacksProgress) {
    // Pack 0 open with a level done, pack 2 locked. The card's mediator is there before the card
    // gets its pack (a card made while the context runs), and the card is reused for another pack.
    Complete({{0, 0}}, 3);
    auto& factory = Factory<LevelPackButtonFactory>(LevelPackScreenBuilder::PackCardTemplate());
    // Taken without a pack number, so the mediator registers on a card that has no pack yet.
    LevelPackButton& card = factory.GetInstance();
    auto mediator = Mediate(card.Info());
    // No Refresh follows: giving the card its pack has to be enough to bring up the progress, one
    // of pack 0's three levels.
    LevelPackButtonFactory::SetData(card.Info(), config->levelPacks[0], 0);
    EXPECT_EQ(card.Info().levelsCounter->Format(), "1/3");
    EXPECT_FALSE(Shown(card.Info().levelPackNumber->lockGO));
    factory.ReleaseInstance(card);
    // The checks after this mean something only if the pool returned the very same card, so a
    // different one ends the test. The mediator stays attached across the release.
    ASSERT_EQ(&factory.GetInstance(2), &card);
    // Pack 2 has two levels, none completed. A card that missed the change of pack would still
    // read 1/3.
    EXPECT_EQ(card.Info().levelsCounter->Format(), "0/2");
    EXPECT_TRUE(Shown(card.Info().levelPackNumber->lockGO)) << "pack 2 is locked";
    EXPECT_FALSE(Shown(&card.Info().stars->GameObject()));
    Unmediate(mediator);
}

TEST_F(LevelPackScreensTest, TheStarPackCardComesFirstOnlyWhenItHasLevelsAndHidesNumberAndLock) {
    auto& factory = Factory<LevelPackButtonFactory>(LevelPackScreenBuilder::PackCardTemplate());
    std::vector<LevelPackButton*> buttons = factory.GetButtons();
    std::vector<int> ids;
    for (auto* button : buttons)
        ids.push_back(button->PackID());
    // The star pack leads and the normal packs follow in the order of the config. Pack 1 gets its
    // card although it has no levels.
    EXPECT_EQ(ids, (std::vector<int>{StarPack::ID, 0, 1, 2}));
    EXPECT_EQ(buttons[0]->GameObject().GetName(), "StarPackCard");
    EXPECT_EQ(buttons[1]->GameObject().GetName(), "PackCard0");

    LevelPackInfoView& starCard = buttons[0]->Info();
    auto mediator = Mediate(starCard);
    EXPECT_EQ(TextOf(starCard.title), "IDS_LEVEL_PACK_STAR");
    EXPECT_EQ(starCard.title->GetColor(), starCard.starColor);
    EXPECT_EQ(starCard.background->GetColor(), Loom::Color::White());
    EXPECT_TRUE(Shown(starCard.levelPackNumber->starGO));
    EXPECT_FALSE(Shown(starCard.levelPackNumber->lockGO)) << "a locked star pack shows no lock";
    EXPECT_FALSE(Shown(&starCard.levelPackNumber->romanInt->GameObject()));
    EXPECT_EQ(starCard.levelsCounter->Format(), "0/3");
    // One star per star level, lit when it is completed, as on its level buttons (the stars the
    // star levels are configured with are never awarded, so that total would never move).
    Complete({{0, 0}, {0, 1}, {0, 2}}, 3);
    // Pack 0 is finished first, with nine stars, and then one of the three star levels is
    // completed, which gives 1/3 on the star row.
    star->SetLevelCompleted(0);
    mediator->Refresh();
    EXPECT_TRUE(Shown(&starCard.stars->GameObject()));
    EXPECT_EQ(starCard.stars->counter->Format(), "1/3");
    Unmediate(mediator);
    // Cards and mediator are let go before the config and the models they were wired to are
    // replaced.
    for (auto* button : buttons)
        factory.ReleaseInstance(*button);

    // The same three packs, this time with no star levels.
    config = MakeConfig({3, 0, 2}, 0, {});
    MakeModels();
    // The old config was freed by the assignment above, so the factory needs the new address
    // before it makes buttons.
    factory.levelPacksConfig = config.get();
    ids.clear();
    for (auto* button : factory.GetButtons())
        ids.push_back(button->PackID());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2})) << "no star pack card without star levels";
}

TEST_F(LevelPackScreensTest, LevelButtonsShowNumberLockHighlightAndStarRow) {
    // Level 1 of pack 0 is replaced by an entry that awards no stars, before the buttons are made
    // from the config.
    auto starless = std::make_unique<BakedLevelConfig>(99, 0);
    starless->stars = 0;
    config->levelPacks[0].levels.Set(1, std::move(starless));
    auto& factory = Factory<LevelButtonFactory>(LevelPackScreenBuilder::LevelButtonTemplate());
    std::vector<LevelButton*> buttons = factory.GetButtons(0);
    // The checks below index three buttons, so another count must stop the test here.
    ASSERT_EQ(buttons.size(), 3u);
    std::vector<std::unique_ptr<LevelButtonMediator>> mediators;
    for (auto* button : buttons)
        mediators.push_back(Mediate(*button));
    // Level 0 is done with two of three stars, which opens level 1. Level 1 is not completed, so
    // level 2 stays locked.
    Complete({{0, 0}}, 2);
    Loomkit::Api::LoomApi::currentLevel = {0, 1};
    loaded.Dispatch({0, 1});

    struct Expect {
        const char* number;
        bool unlocked, active;
        // The picture must be the one belonging to this very button, so it is compared by address
        // with the button's own star row.
        Loom::Graphic* picture;
        bool centred;
    };
    LevelButtonStars& s0 = *buttons[0]->stars;
    LevelButtonStars& s1 = *buttons[1]->stars;
    LevelButtonStars& s2 = *buttons[2]->stars;
    const std::vector<Expect> expected = {
        {"1", true, false, s0.variant110, false},
        // Level 1's entry awards no stars: no star row, the number centred.
        {"2", true, true, s1.empty, true},
        {"3", false, false, s2.variant000, false},
    };
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const LevelButton& button = *buttons[i];
        EXPECT_EQ(button.GameObject().GetName(), "LevelButton" + std::to_string(i));
        EXPECT_EQ(TextOf(button.number), expected[i].number);
        // The normal and the locked look exclude each other, while the highlight follows the level
        // in play: button 1 is the one expected to carry it.
        EXPECT_EQ(Shown(button.normalGO), expected[i].unlocked) << i;
        EXPECT_EQ(Shown(button.lockGO), !expected[i].unlocked) << i;
        EXPECT_EQ(Shown(button.activeGO), expected[i].active) << i;
        EXPECT_EQ(button.stars->Picture(), expected[i].picture) << i;
        const float y = button.number->GameObject().GetComponent<Loom::RectTransform>()->GetAnchoredPosition().y;
        // Without a star row the number sits at height 0; otherwise it is at the position the
        // button remembers as its starting one.
        EXPECT_FLOAT_EQ(y, expected[i].centred ? 0.0f : button.startNumberPosition) << i;
    }
    // If the starting position were 0 too, the check above could not tell a centred number from a
    // lifted one.
    EXPECT_NE(buttons[0]->startNumberPosition, 0.0f) << "the template lifts the number above its stars";

    // A pooled button taken for the star pack: one star, lit once the star level is completed.
    for (auto& mediator : mediators)
        Unmediate(mediator);
    for (auto* button : buttons)
        factory.ReleaseInstance(*button);
    // The first star level is requested by the star pack's ID and takes the place of a pack 0
    // button released just before.
    LevelButton& starLevel = factory.GetInstance(StarPack::ID, 0);
    auto starMediator = Mediate(starLevel);
    EXPECT_EQ(starLevel.stars->Picture(), starLevel.stars->variant0);
    EXPECT_FALSE(Shown(starLevel.normalGO)) << "4 stars needed, 2 collected";
    // Level 2 alone adds three stars to the two already collected, which passes the four the star
    // level needs.
    Complete({{0, 1}, {0, 2}}, 3);
    star->SetLevelCompleted(0);
    // Nothing refreshes the button here: it has to follow the change of progress through its
    // mediator.
    EXPECT_TRUE(Shown(starLevel.normalGO));
    EXPECT_EQ(starLevel.stars->Picture(), starLevel.stars->variant1);
    Unmediate(starMediator);
}

TEST(LevelButtonStarsTest, EachCombinationOfAvailableAndCollectedStarsHasItsPicture) {
    LevelButtonStars stars;
    // Distinct stand-ins: only their identity matters here.
    std::vector<Loom::Graphic*> fake(10);
    // The addresses are made up, from 0x1000 in steps of 0x10, so the ten pointers differ. They
    // may be compared but must never be dereferenced, which works because Picture() has only to
    // choose one.
    for (std::size_t i = 0; i < fake.size(); ++i)
        fake[i] = reinterpret_cast<Loom::Graphic*>(0x1000 + 0x10 * i);
    stars.empty = fake[0];
    stars.variant0 = fake[1];
    stars.variant1 = fake[2];
    stars.variant00 = fake[3];
    stars.variant10 = fake[4];
    stars.variant11 = fake[5];
    stars.variant000 = fake[6];
    stars.variant100 = fake[7];
    stars.variant110 = fake[8];
    stars.variant111 = fake[9];
    // Available stars, collected stars and the expected picture. The digits in a variant's name
    // are its stars from left to right, so two of three is variant110. Combinations that make no
    // sense, such as 2 of 1, a negative count or four available stars, fall back to the empty
    // picture.
    const std::vector<std::tuple<int, int, Loom::Graphic*>> cases = {
        {1, 0, stars.variant0},   {1, 1, stars.variant1},   {2, 0, stars.variant00},  {2, 1, stars.variant10},
        {2, 2, stars.variant11},  {3, 0, stars.variant000}, {3, 1, stars.variant100}, {3, 2, stars.variant110},
        {3, 3, stars.variant111}, {0, 0, stars.empty},      {1, 2, stars.empty},      {3, 4, stars.empty},
        {3, -1, stars.empty},     {4, 0, stars.empty},      {-1, 0, stars.empty},
    };
    for (auto [total, collected, picture] : cases) {
        stars.totalStars = total;
        stars.stars = collected;
        EXPECT_EQ(stars.Picture(), picture) << total << " available, " << collected << " collected";
    }
}

TEST(StarPackLockedWindowTest, TheCounterSaysHowManyOfTheNeededStarsAreCollected) {
    using Loomkit::LevelPackLocked::StarPackLockedWindowConstructor;
    // Collected stars come first and needed stars second. Needing none is written out like any
    // other pair.
    EXPECT_EQ(StarPackLockedWindowConstructor::CounterText(12, 20), "(★ 12/20)");
    EXPECT_EQ(StarPackLockedWindowConstructor::CounterText(0, 0), "(★ 0/0)");
}

} // namespace

TEST_F(LevelPackScreensTest, TheCloudWindowsButtonLoadsTheLastSavedLevelAndSaysSoWhenItHasNoModel) {
    auto& button = Loom::SceneObject::Create("LoadCloudLevelButton", root).AddComponent<LoadCloudLevelButton>();
    LoadCloudLevelButtonMediator mediator;
    // The mediator is never registered; OnClick is called directly, first while it has no model.
    mediator.view = &button;
    Loom::Log::Capture capture;
    mediator.OnClick();
    mediator.levelPacksModel = packs.get();
    mediator.OnClick();
    // Two clicks leave one error and one info line, so the click without a model must stop after
    // its error and not announce a load as well.
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Error), std::vector<std::string>{"levelPacksModel is null"});
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Info), std::vector<std::string>{"Load last saved Level"});
}

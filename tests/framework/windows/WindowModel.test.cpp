/*
 * Checks how windows are created, stacked, dimmed and closed, and then how the default drop-in
 * animation moves them. A window goes from the factory's template through Show into the model's
 * list, ordered bottom to top; the model signals the change and puts the fade under the newest
 * window. Closing takes a window off the list at once, while its object lives on until the hide
 * animation ends. Assertions made before a Step or Run therefore see the immediate effect, and
 * those after it the animated one. The animation tests work without the model, on objects they
 * build themselves.
 */
#include "framework/windows/WindowModel.h"

#include "engine/base/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/LoomButton.h"
#include "framework/windows/WindowAnimations.h"
#include "tests/framework/windows/WindowTestScene.h"

#include <gtest/gtest.h>

using namespace Loomkit::Windows;
using namespace Loomkit::Windows::Testing;

namespace {

constexpr float STEP = 0.125f; // exact in binary, so steps land on 0.25 and 0.5 exactly

class WindowModelTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The flags after the name say whether a press on the fade closes the window and whether
        // the window blocks input; the mode sets the dimming. ResultWindow keeps the defaults,
        // which block input and dim to 0.5, while Full dims to 1.
        fade = &BuildWindowLayer({TemplateOf<ResultWindow>("ResultWindow", true),
                                  TemplateOf<SettingsWindow>("SettingsWindow", false, true, WindowFadeMode::Full)});
        context.Start();
        model = &context.injectionBinder->GetInstance<WindowModel>();
        factory = &context.injectionBinder->GetInstance<WindowFactory>();
        // Both listeners write into one list, so a test can check the order across the two
        // signals. The hidden signal comes when the closing starts, so the window still exists and
        // its name can be read.
        shown = context.injectionBinder->GetInstance<WindowShownSignal>().AddListener(
            [this](Window* w) { events.push_back("shown " + w->GameObject().GetName()); });
        hidden = context.injectionBinder->GetInstance<WindowHiddenSignal>().AddListener(
            [this](Window* w) { events.push_back("hidden " + w->GameObject().GetName()); });
    }

    // With no delay the window is already in the model when this returns. The raw pointer is good
    // only until the window's hide animation ends, since the object is destroyed then.
    template <typename T> T* Show(float delay = 0.0f) {
        auto made = factory->CreateWindow<T>();
        made.Show(delay);
        return made.Instance();
    }
    std::size_t FadeIndex() const { return fade->GameObject().GetSiblingIndex(); }

    TestContext<WindowModule> context;
    WindowFade* fade = nullptr;
    WindowModel* model = nullptr;
    WindowFactory* factory = nullptr;
    Loom::Connection shown, hidden;
    std::vector<std::string> events;
};

TEST_F(WindowModelTest, TheFadeSitsBelowTheTopWindowAndTakesItsMode) {
    ResultWindow* result = Show<ResultWindow>();
    SettingsWindow* settings = Show<SettingsWindow>();
    // Layer children: result, fade, settings (the fade directly below the newest window).
    EXPECT_EQ(FadeIndex(), 1u);
    EXPECT_EQ(settings->GameObject().GetSiblingIndex(), 2u);
    EXPECT_EQ(model->GetTop(), settings);
    Run(4, STEP); // 0.1 s delay + 0.25 s fade, passed
    EXPECT_TRUE(fade->ImageEnabled());
    EXPECT_FLOAT_EQ(fade->Alpha(), 1.0f); // settings: Full
    EXPECT_FALSE(fade->hideOnClick);

    // Closing the top window moves the fade at once, from index 1 to 0, below the window that is
    // now on top; only the alpha needs frames to go from 1 to 0.5.
    model->HideTopWindow();
    EXPECT_EQ(FadeIndex(), 0u);
    EXPECT_EQ(model->GetTop(), result);
    Run(4, STEP);
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.5f); // result: Fade
    EXPECT_TRUE(fade->hideOnClick);
    EXPECT_EQ(events,
              (std::vector<std::string>{"shown ResultWindow", "shown SettingsWindow", "hidden SettingsWindow"}));
}

TEST_F(WindowModelTest, ClosingTheLastWindowFadesOutThenDisablesTheImage) {
    int shows = 0, hides = 0;
    const auto connection1 = fade->OnShow.Add([&] { ++shows; });
    const auto connection2 = fade->OnHide.Add([&] { ++hides; });
    Show<ResultWindow>();
    Run(4, STEP);
    EXPECT_EQ(shows, 1);
    EXPECT_TRUE(fade->CatchesPointer());

    model->HideTopWindow();
    // OnHide reports the start of the fade-out, two steps before the image is disabled.
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(fade->CatchesPointer()); // at once
    Step(STEP);
    EXPECT_TRUE(fade->ImageEnabled()); // still fading out
    EXPECT_GT(fade->Alpha(), 0.0f);
    Step(STEP); // lands exactly on the end of the 0.25 s fade
    EXPECT_FALSE(fade->ImageEnabled());
    EXPECT_FLOAT_EQ(fade->Alpha(), 0.0f);
}

// Showing a shown window again changes nothing: one close removes it and its dimming.
TEST_F(WindowModelTest, AWindowShownTwiceIsShownOnceAndOneCloseRemovesItAndTheFade) {
    ResultWindow* result = Show<ResultWindow>();
    // A second entry would survive the single close below and keep the fade catching presses, so
    // the list must still hold one.
    model->ShowNow(result);
    EXPECT_EQ(model->windows, std::vector<Window*>{result});
    Run(4, STEP);
    model->HideTopWindow();
    EXPECT_EQ(model->GetTop(), nullptr);
    EXPECT_FALSE(fade->CatchesPointer());
    Run(4, STEP);
    EXPECT_FALSE(fade->ImageEnabled());
    EXPECT_EQ(events, (std::vector<std::string>{"shown ResultWindow", "hidden ResultWindow"}));
}

TEST_F(WindowModelTest, AHiddenWindowIsDestroyedWhenItsHideAnimationEnds) {
    // A weak reference can be asked after the object is gone; a raw pointer would dangle once the
    // hide animation ends.
    Loom::Weak<ResultWindow> window = Show<ResultWindow>();
    model->Hide(window.Get());
    EXPECT_TRUE(model->windows.empty());
    Step(STEP);
    EXPECT_TRUE(window); // 0.125 of 0.25 s
    Step(STEP);
    EXPECT_FALSE(window);
    // Hiding it again, or a window never shown, changes nothing.
    model->Hide(nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"shown ResultWindow", "hidden ResultWindow"}));
}

TEST_F(WindowModelTest, HideOfAKindClosesOnlyThatKindAndKeepsTheOrder) {
    ResultWindow* result = Show<ResultWindow>();
    SettingsWindow* settings = Show<SettingsWindow>();
    SettingsWindow* second = Show<SettingsWindow>();
    // Closes both settings windows in one call, not just the newest, and leaves the result window
    // that lies under them.
    model->Hide<SettingsWindow>();
    EXPECT_EQ(model->windows, (std::vector<Window*>{result}));
    (void)settings;
    (void)second;

    events.clear();
    Show<SettingsWindow>();
    ResultWindow* top = Show<ResultWindow>();
    // The stack is result, settings, result here. Both result windows go, one from each side of
    // the settings window, which stays as the top.
    model->Hide<ResultWindow>();
    ASSERT_EQ(model->windows.size(), 1u);
    EXPECT_NE(model->GetTop(), top);
    EXPECT_EQ(FadeIndex(), 0u);
    EXPECT_EQ(events, (std::vector<std::string>{"shown SettingsWindow", "shown ResultWindow", "hidden ResultWindow",
                                                "hidden ResultWindow"}));
}

TEST_F(WindowModelTest, HideAllClosesEveryWindowOnceBottomToTop) {
    Show<ResultWindow>();
    Show<SettingsWindow>();
    events.clear();
    // The overload without arguments signals the windows in stack order, whereas closing them one
    // at a time with HideTopWindow would report the top one first.
    model->Hide();
    EXPECT_TRUE(model->windows.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"hidden ResultWindow", "hidden SettingsWindow"}));
    EXPECT_FALSE(fade->CatchesPointer());
}

TEST_F(WindowModelTest, ADelayedWindowWaitsInactiveUntilItsDelayEnds) {
    // The object is made at once but stays out of the model, and sends no shown signal, until four
    // steps of 0.125 s make up the 0.5 s delay.
    ResultWindow* window = Show<ResultWindow>(0.5f);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->GameObject().IsActiveSelf());
    Run(3, STEP); // 0.375 s
    EXPECT_TRUE(model->windows.empty());
    EXPECT_FALSE(window->GameObject().IsActiveSelf());
    Step(STEP); // exactly 0.5 s
    EXPECT_EQ(model->GetTop(), window);
    EXPECT_TRUE(window->GameObject().IsActiveSelf());
    EXPECT_EQ(events, (std::vector<std::string>{"shown ResultWindow"}));
}

TEST_F(WindowModelTest, APressOnTheFadeClosesTheTopWindowOnlyWhenItAllows) {
    Show<ResultWindow>();                              // hideOnFadeClick
    SettingsWindow* settings = Show<SettingsWindow>(); // not
    // The press is judged by the top window alone: the result window below would allow it, but
    // settings does not.
    fade->OnPointerDown({});
    EXPECT_EQ(model->GetTop(), settings);
    // With settings gone the result window's rule applies at once, without a frame in between, so
    // the same press now closes it.
    model->HideTopWindow();
    fade->OnPointerDown({});
    EXPECT_TRUE(model->windows.empty());
}

TEST_F(WindowModelTest, AWindowThatDoesNotBlockInputLetsPressesThroughTheFade) {
    // CreateWindow looks the recipe up by window type, so replacing the map entry changes what the
    // next ResultWindow is built from.
    factory->templateMap[typeid(ResultWindow)] = TemplateOf<ResultWindow>("Open", false, false).recipe;
    Show<ResultWindow>();
    EXPECT_TRUE(fade->ImageEnabled());
    EXPECT_FALSE(fade->CatchesPointer());
}

TEST_F(WindowModelTest, AClosingWindowsButtonsNoLongerActButItStillCatchesThePointer) {
    // A window with its group and a button inside, as the game's windows are built.
    factory->templateMap[typeid(ResultWindow)] = Loom::Template("Buttons", [](Loom::SceneObject& root) {
        root.AddComponent<Loom::CanvasGroup>();
        root.AddComponent<ResultWindow>();
        Loom::SceneObject::Create("Next", &root).AddComponent<Loomkit::UI::LoomButton>();
    });
    ResultWindow* window = Show<ResultWindow>();
    auto& next = *window->GameObject().GetChild(0).GetComponent<Loomkit::UI::LoomButton>();
    int clicks = 0;
    const auto connection3 = next.OnClick.Add([&] { ++clicks; });
    // Shows that the listener works while the window is open, so an unchanged count later means
    // that the press was refused.
    next.Click();
    EXPECT_EQ(clicks, 1);

    model->Hide(window);
    Step(STEP); // half-way out
    next.Click();
    EXPECT_EQ(clicks, 1) << "a second tap while it leaves";
    EXPECT_FALSE(next.Interactable());
    EXPECT_TRUE(Loom::CanvasGroup::BlocksPointer(next.GameObject())) << "the tap must not reach the screen below";
}

TEST_F(WindowModelTest, TemplateErrorsAreReportedAndMakeNoWindow) {
    Loom::Log::Capture capture;
    auto made = factory->CreateWindow<UntemplatedWindow>();
    EXPECT_EQ(made.Instance(), nullptr);
    made.Show();
    EXPECT_TRUE(model->windows.empty());

    WindowFactory* duplicates = nullptr;
    {
        // The templates are set after AddComponent, so the factory's awake has to be held back
        // until they are in place; closing the block lets it run and report the duplicate.
        Loom::SceneManager::AwakeBatch batch;
        duplicates = &Loom::SceneObject::Create("Factory2").AddComponent<WindowFactory>();
        duplicates->windowTemplates = {TemplateOf<ResultWindow>("First"), TemplateOf<ResultWindow>("Second")};
    }
    const auto errors = capture.Texts(Loom::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("[Windows]"), std::string::npos);
    EXPECT_NE(errors[0].find("TestWindow<3>"), std::string::npos);
    EXPECT_NE(errors[0].find("without template"), std::string::npos);
    EXPECT_NE(errors[1].find("TestWindow<1>"), std::string::npos);
    EXPECT_TRUE(errors[1].ends_with("already cached. Check for duplicates.")) << errors[1];
    // The first template of a type is kept; the later one only causes the error.
    EXPECT_EQ(duplicates->templateMap.at(typeid(ResultWindow)).GetName(), "First");
}

} // namespace

namespace {

class DefaultAnimationTest : public Loom::Testing::EngineFixture {};

TEST_F(DefaultAnimationTest, AWindowDropsInAfterThreeFramesAndLeavesDownwards) {
    Loom::SceneObject& parent = Loom::SceneObject::Create("Layer");
    parent.AddComponent<Loom::RectTransform>().SetSizeDelta({540.0f, 960.0f});
    Loom::SceneObject& object = Loom::SceneObject::Create("Window", &parent);
    object.AddComponent<Loom::RectTransform>().SetSizeDelta({400.0f, 300.0f});
    auto& group = object.AddComponent<Loom::CanvasGroup>();
    auto& window = object.AddComponent<Window>();
    auto& rect = *object.GetComponent<Loom::RectTransform>();

    DefaultWindowAnimation animation(window);
    // For a window centred on its parent this shift just clears it: at y = 630 its lower edge lies
    // at 630 - 150 = 480, which is the parent's top edge.
    EXPECT_FLOAT_EQ(animation.OffscreenDistance(), 630.0f); // (960 + 300) / 2
    EXPECT_FLOAT_EQ(animation.Show(), DefaultWindowAnimation::DURATION);
    // Transparent while it waits for its third frame, since until then it still sits at its
    // resting place.
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
    Run(2, 0.1f);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 0.0f); // not placed yet
    Step(0.1f);                                          // the end of the third frame places it above the screen
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 630.0f);
    Run(4, 0.1f);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(group.alpha, 1.0f);

    EXPECT_FLOAT_EQ(animation.Hide(), DefaultWindowAnimation::DURATION);
    Run(4, 0.1f);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, -630.0f);
    EXPECT_FLOAT_EQ(group.alpha, 0.0f);
}

TEST_F(DefaultAnimationTest, AWindowTakesNoTapUntilItDropsInAndAClosedOneNeverDropsIn) {
    Loom::SceneObject& parent = Loom::SceneObject::Create("Layer");
    parent.AddComponent<Loom::RectTransform>().SetSizeDelta({540.0f, 960.0f});
    const auto make = [&](const std::string& name) {
        Loom::SceneObject& object = Loom::SceneObject::Create(name, &parent);
        object.AddComponent<Loom::RectTransform>().SetSizeDelta({400.0f, 300.0f});
        object.AddComponent<Loom::CanvasGroup>();
        return &object.AddComponent<Window>();
    };
    Window& window = *make("Window");
    auto& group = *window.GameObject().GetComponent<Loom::CanvasGroup>();
    auto& rect = *window.GameObject().GetComponent<Loom::RectTransform>();
    DefaultWindowAnimation animation(window);
    animation.Show();
    Run(2, 0.1f);
    EXPECT_FALSE(group.interactable) << "unseen where it will rest";
    Step(0.1f); // the end of the third frame: it starts to drop in
    EXPECT_TRUE(group.interactable);
    EXPECT_FLOAT_EQ(rect.GetAnchoredPosition().y, 630.0f);

    Window& closed = *make("Closed");
    auto& closedGroup = *closed.GameObject().GetComponent<Loom::CanvasGroup>();
    auto& closedRect = *closed.GameObject().GetComponent<Loom::RectTransform>();
    DefaultWindowAnimation closing(closed);
    closing.Show();
    // One frame in, the show is still waiting for its third, so Hide has to call that wait off.
    Step(0.1f);
    closing.Hide();
    // Six frames go past both the cancelled third frame and the whole way out. A show that still
    // started would turn interactable on and put the window at +630.
    Run(6, 0.1f);
    EXPECT_FALSE(closedGroup.interactable);
    EXPECT_FLOAT_EQ(closedRect.GetAnchoredPosition().y, -630.0f) << "it left downwards";
    EXPECT_FLOAT_EQ(closedGroup.alpha, 0.0f);
}

TEST_F(DefaultAnimationTest, AWindowDestroyedBeforeItDropsInLeavesNothingWaitingOnIt) {
    // The window owns its animation: a show still waiting for the layout must not outlive them
    // (it read the freed animation at its third frame; the sanitizer build reports that).
    Loom::SceneObject& parent = Loom::SceneObject::Create("Layer");
    parent.AddComponent<Loom::RectTransform>().SetSizeDelta({540.0f, 960.0f});
    Loom::SceneObject& object = Loom::SceneObject::Create("Window", &parent);
    object.AddComponent<Loom::RectTransform>().SetSizeDelta({400.0f, 300.0f});
    object.AddComponent<Loom::CanvasGroup>();
    // Started through the window and not through a local animation as in the tests above, because
    // the ownership is what is being checked.
    object.AddComponent<Window>().AnimateShow();
    Step(0.1f);
    object.Destroy();
    Run(4, 0.1f); // the show's third frame comes and goes
    EXPECT_EQ(parent.GetTransform().GetChildCount(), 0u);
}

TEST_F(DefaultAnimationTest, AWindowWithoutRectanglesIsReportedAsABug) {
    Loom::SceneObject& object = Loom::SceneObject::Create("Bare");
    auto& window = object.AddComponent<Window>();
    Loom::Log::Capture capture;
    DefaultWindowAnimation animation(window);
    // Without a RectTransform there is no height to measure, so the distance falls back to 0 and
    // one error is logged.
    EXPECT_FLOAT_EQ(animation.OffscreenDistance(), 0.0f);
    const auto errors = capture.Texts(Loom::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].starts_with("[BUG] Child: ")) << errors[0];
    EXPECT_NE(errors[0].find(", Parent: "), std::string::npos);
    EXPECT_NE(errors[0].find("Bare"), std::string::npos);
}

} // namespace

/*
 * Tests a set of small interface components: counters, safe areas, theme colours, animations, link
 * buttons, letter spacing, scrolling, touch areas and rectangle helpers. Most tests build an
 * object from a template, so that the fields are set before the component wakes, then advance
 * frames with Step and read the result from the neighbouring Text, Image or RectTransform. Some
 * tests change the screen size, the safe area or the URL opener, which are shared by the whole
 * process, and the fixture's TearDown puts them back. The tests at the end use UiFixture instead,
 * which supplies a canvas, boxes and hit tests.
 */
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/MediationBinder.h"
#include "framework/ui/BlinkingAnimation.h"
#include "framework/ui/EmptyGraphic.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/LetterSpacing.h"
#include "framework/ui/LoomToggle.h"
#include "framework/ui/OpenURL.h"
#include "framework/ui/RectExtensions.h"
#include "framework/ui/RomanInt.h"
#include "framework/ui/RotationAnimation.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/SafeAreaBleed.h"
#include "framework/ui/ScrollToTop.h"
#include "framework/ui/ShowOnEnable.h"
#include "framework/ui/UIColor.h"
#include "framework/ui/UrlButton.h"
#include "tests/engine/support/EngineFixture.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loom;
using namespace Loomkit::Utils::UI;
using Loomkit::UI::ColorType;
using Loomkit::UI::GraphicColor;
using Loomkit::UI::UIColorConfig;

namespace {

class UiUtilitiesTest : public Testing::EngineFixture {
protected:
    // These settings are static and would leak into the next test. The opener matters most,
    // because a test may install one that refers to its own local variables.
    void TearDown() override {
        Screen::SetSafeAreaOverride(std::nullopt);
        Screen::SetSize(540, 960);
        Application::SetUrlOpener({});
        EngineFixture::TearDown();
    }
    // A text element with a component T built on it; `setUp` fills T's fields before it wakes.
    template <typename T, typename SetUp> T& OnText(SetUp setUp) {
        // The Text is added before T, which works on the text beside it. Capturing by reference is
        // enough, since the recipe runs before this function returns.
        Template recipe("Label", [&](SceneObject& root) {
            root.AddComponent<Text>();
            setUp(root.AddComponent<T>());
        });
        return Instantiate<T>(recipe);
    }
    static const std::string& Shown(const Component& component) {
        return component.GameObject().RequireComponent<Text>().GetText();
    }
};

TEST_F(UiUtilitiesTest, IntCounterShowsBothValuesUntilTheFirstReachesTheSecond) {
    struct Case {
        int value1, value2;
        const char* textWhenFull;
        const char* shown;
    };
    // The full text appears from equality upwards, for 3 of 3 and for 4 of 3 alike. With -1 of 0
    // the first value is still below the second, so both numbers are shown.
    const Case cases[] = {
        {2, 3, "Done", "2/3"}, {3, 3, "Done", "Done"}, {4, 3, "Done", "Done"},
        {3, 3, "", "3/3"},     {0, 0, "", "0/0"},      {-1, 0, "Full", "-1/0"},
    };
    for (const Case& c : cases) {
        IntCounter& counter = OnText<IntCounter>([&](IntCounter& made) {
            made.textWhenFull = c.textWhenFull;
            made.value1 = c.value1;
            made.value2 = c.value2;
        });
        EXPECT_EQ(Shown(counter), c.shown) << c.value1 << " " << c.value2 << " " << c.textWhenFull;
    }
    // value1 is left at its default, 0.
    IntCounter& counter = OnText<IntCounter>([](IntCounter& made) {
        made.separator = " of ";
        made.textWhenFull = "All stars";
        made.value2 = 12;
    });
    EXPECT_EQ(Shown(counter), "0 of 12");
    counter.SetValue1(11);
    EXPECT_EQ(Shown(counter), "11 of 12");
    counter.SetValue1(12);
    EXPECT_EQ(Shown(counter), "All stars");
    // Being full is worked out anew on each change: 12 is below 13, so both numbers return.
    counter.SetValue2(13);
    EXPECT_EQ(Shown(counter), "12 of 13");
}

TEST_F(UiUtilitiesTest, RomanIntCoversOneToTenAndShowsAQuestionMarkOtherwise) {
    const std::vector<std::string> numerals = {"?", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "?"};
    // The value is also the index into the list, whose first and last entries stand for the
    // unsupported 0 and 11. A negative value cannot be an index, so it is checked on its own
    // below.
    for (int value = 0; value <= 11; ++value)
        EXPECT_EQ(RomanInt::ArabicToRoman(value), numerals[static_cast<std::size_t>(value)]) << value;
    EXPECT_EQ(RomanInt::ArabicToRoman(-1), "?");
    RomanInt& roman = OnText<RomanInt>([](RomanInt& made) { made.value = 4; });
    EXPECT_EQ(Shown(roman), "IV");
    roman.SetValue(11);
    EXPECT_EQ(Shown(roman), "?");
    // The question mark is only what is shown; the value itself is kept.
    EXPECT_EQ(roman.Value(), 11);
}

TEST_F(UiUtilitiesTest, SafeAreaMathsFromTheScreensTopLeftSafeArea) {
    struct Case {
        const char* name;
        Rect topLeft;
        bool ignoreTop;
        Rect expected;
        Vector2 min, max;
    };
    const Vector2 screen{540, 960};
    // The input counts y from the top, the result from the bottom. With the notch, the bottom
    // inset is 960 - 44 - 882 = 34 and the upper offset is 34 + 882 - 960 = -44. With ignoreTop
    // the height grows to 960 - 34 = 926, which brings the upper offset to 0. With side insets the
    // right offset is 30 + 480 - 540 = -30.
    const Case cases[] = {
        {"whole screen", {0, 0, 540, 960}, false, {0, 0, 540, 960}, {0, 0}, {0, 0}},
        {"whole screen, ignoreTop", {0, 0, 540, 960}, true, {0, 0, 540, 960}, {0, 0}, {0, 0}},
        {"notch and home bar", {0, 44, 540, 882}, false, {0, 34, 540, 882}, {0, 34}, {0, -44}},
        {"notch and home bar, ignoreTop", {0, 44, 540, 882}, true, {0, 34, 540, 926}, {0, 34}, {0, 0}},
        {"side insets", {30, 0, 480, 960}, false, {30, 0, 480, 960}, {30, 0}, {-30, 0}},
    };
    for (const Case& c : cases) {
        const Rect rect = SafeArea::SafeRect(c.topLeft, screen, c.ignoreTop);
        EXPECT_EQ(rect, c.expected) << c.name;
        const SafeArea::Offsets offsets = SafeArea::ComputeOffsets(rect, screen, 1.0f);
        EXPECT_EQ(offsets.min, c.min) << c.name;
        EXPECT_EQ(offsets.max, c.max) << c.name;
        // The last argument turns pixels into canvas units; 0.5 fits a screen with 2 pixels per
        // unit.
        const SafeArea::Offsets half = SafeArea::ComputeOffsets(rect, screen, 0.5f);
        EXPECT_EQ(half.min, c.min * 0.5f) << c.name;
        EXPECT_EQ(half.max, c.max * 0.5f) << c.name;
    }
}

TEST_F(UiUtilitiesTest, SafeAreaCoversTheNotchedScreensSafePartOrRunsUpToTheTop) {
    // A 1080 x 1920 phone: 2 pixels per canvas unit, a 88-pixel notch and a 68-pixel home bar.
    Screen::SetSize(1080, 1920);
    // Measured from the top: 1920 - 88 - 1764 leaves the 68 pixels of the home bar below.
    Screen::SetSafeAreaOverride(Rect{0, 88, 1080, 1764});
    SceneObject& root = SceneObject::Create("UI");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    std::vector<SafeArea*> areas;
    for (bool ignoreTop : {false, true}) {
        Template recipe("Safe", [&](SceneObject& made) {
            made.AddComponent<RectTransform>();
            // Set during the build, before the component first computes its area.
            made.AddComponent<SafeArea>().ignoreTop = ignoreTop;
        });
        areas.push_back(&Instantiate<SafeArea>(recipe, &root));
    }
    // Started before the first frame, in which both areas refresh and log.
    Log::Capture capture;
    Step();
    // These rectangles count y from the bottom, hence 68. The second one also takes in the notch:
    // 1764 + 88 = 1852.
    EXPECT_EQ(capture.Texts(LogLevel::Info),
              (std::vector<std::string>{"[SafeArea] Updating with: (x:0.00, y:68.00, width:1080.00, height:1764.00)",
                                        "[SafeArea] Updating with: (x:0.00, y:68.00, width:1080.00, height:1852.00)"}));
    // The refresh only changes offsets, so the layout has to be brought up to date before screen
    // rectangles are read.
    canvas.EnsureLayout();
    const auto screenRect = [](SafeArea* area) {
        return area->GameObject().RequireComponent<RectTransform>().GetScreenRect();
    };
    // Screen rectangles count from the top again, so this is the override itself.
    EXPECT_EQ(screenRect(areas[0]), (Rect{0, 88, 1080, 1764}));
    EXPECT_EQ(screenRect(areas[1]), (Rect{0, 0, 1080, 1852})) << "the bottom inset stays, the top is the screen's";

    capture.Clear();
    Step();
    EXPECT_TRUE(capture.Texts(LogLevel::Info).empty()) << "nothing changed, nothing refreshed";
    // Only the size changes here and the override stays, so the two new messages come from the
    // resolution alone.
    Screen::SetSize(1080, 2160);
    Step();
    EXPECT_EQ(capture.Texts(LogLevel::Info).size(), 2u) << "a resolution change refreshes";
}

TEST_F(UiUtilitiesTest, ABleedInsideASafeAreaCoversTheWholeScreenAgainAfterAResize) {
    // 2 pixels per canvas unit, an 88-pixel notch and a 68-pixel home bar; then a taller screen.
    Screen::SetSize(1080, 1920);
    // The same insets as in the test before: 88 at the top and 68 at the bottom.
    Screen::SetSafeAreaOverride(Rect{0, 88, 1080, 1764});
    SceneObject& root = SceneObject::Create("UI");
    root.AddComponent<RectTransform>();
    Canvas& canvas = root.AddComponent<Canvas>();
    // Adds a child whose only task is to bleed out of its parent, and returns its rectangle.
    const auto child = [](SceneObject& parent, const char* name) -> RectTransform& {
        SceneObject& made = SceneObject::Create(name, &parent);
        auto& rect = made.AddComponent<RectTransform>();
        made.AddComponent<SafeAreaBleed>();
        return rect;
    };
    std::vector<RectTransform*> bleeds;
    // The two frames differ in their top inset, so the bleeds inside them have different distances
    // to make up.
    for (bool ignoreTop : {false, true}) {
        SceneObject& frame = SceneObject::Create("Safe", &root);
        frame.AddComponent<RectTransform>();
        frame.AddComponent<SafeArea>().ignoreTop = ignoreTop;
        bleeds.push_back(&child(frame, "Bleed"));
    }
    // Under a plain parent it only stretches over it.
    SceneObject& plain = SceneObject::Create("Plain", &root);
    auto& plainRect = plain.AddComponent<RectTransform>();
    plainRect.Place({0.5f, 0.5f}, {200.0f, 100.0f});
    RectTransform& inPlain = child(plain, "Bleed");

    Step();
    canvas.EnsureLayout();
    // Both reach all four screen edges, whatever their frame leaves out.
    for (RectTransform* bleed : bleeds)
        EXPECT_EQ(bleed->GetScreenRect(), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(inPlain.GetScreenRect(), plainRect.GetScreenRect());

    Screen::SetSize(1080, 2160);
    // The bottom inset is now 2160 - 100 - 1990 = 70, so both insets and the height differ from
    // before.
    Screen::SetSafeAreaOverride(Rect{0, 100, 1080, 1990});
    Step();
    canvas.EnsureLayout();
    for (RectTransform* bleed : bleeds)
        EXPECT_EQ(bleed->GetScreenRect(), (Rect{0, 0, 1080, 2160})) << "it follows the new insets";
}

TEST_F(UiUtilitiesTest, GraphicColorTakesItsThemeColourWhenItRegisters) {
    UIColorConfig theme;
    theme.normalColor = Color::FromRGBA8(10, 10, 10);
    theme.accentColor1 = Color::FromRGBA8(200, 0, 0);
    theme.accentColor2 = Color::FromRGBA8(0, 200, 0);
    theme.accentColor3 = Color::FromRGBA8(0, 0, 200);
    Loomkit::Context::InjectionBinder injection;
    // The binding hands out this very object, as the pointer comparison below shows, so theme must
    // outlive the binders. Being declared first, it is destroyed last.
    injection.BindValue(theme);
    Loomkit::Context::MediationBinder mediation(injection);

    // The value 7 matches no colour type, so the last image has to keep the colour it was given.
    const std::pair<ColorType, Color> cases[] = {{ColorType::Normal, theme.normalColor},
                                                 {ColorType::Accent1, theme.accentColor1},
                                                 {ColorType::Accent2, theme.accentColor2},
                                                 {ColorType::Accent3, theme.accentColor3},
                                                 {static_cast<ColorType>(7), Color::FromRGBA8(1, 2, 3)}};
    for (const auto& [type, expected] : cases) {
        SceneObject& object = SceneObject::Create("Themed");
        object.AddComponent<Image>().SetColor(Color::FromRGBA8(1, 2, 3));
        auto& themed = object.AddComponent<GraphicColor>();
        // Has to be set before the view is registered, because that is when the colour is taken.
        themed.colorType = type;
        mediation.RegisterView(themed);
        EXPECT_EQ(themed.colors, &theme);
        EXPECT_EQ(object.RequireComponent<Image>().GetColor(), expected) << static_cast<int>(type);
    }
    UIColorConfig own;
    own.accentColor1 = Color::Black();
    SceneObject& object = SceneObject::Create("OwnTheme");
    object.AddComponent<Image>();
    auto& themed = object.AddComponent<GraphicColor>();
    // A theme is already in place, so the registration must use it instead of the injected one.
    themed.colors = &own;
    themed.colorType = ColorType::Accent1;
    mediation.RegisterView(themed);
    EXPECT_EQ(themed.colors, &own) << "a theme set in the scene is kept";
    EXPECT_EQ(object.RequireComponent<Image>().GetColor(), Color::Black());
}

TEST_F(UiUtilitiesTest, LoomToggleColorGivesTheToggleTheSecondAccentAtOnce) {
    UIColorConfig theme;
    theme.accentColor2 = Color::FromRGBA8(76, 208, 138);
    Loomkit::Context::InjectionBinder injection;
    injection.BindValue(theme);
    Loomkit::Context::MediationBinder mediation(injection);
    Template recipe("Switch", [](SceneObject& root) {
        root.AddComponent<RectTransform>();
        auto& toggle = root.AddComponent<Loomkit::UI::LoomToggle>();
        toggle.background = &root.AddComponent<Image>();
        // Starts switched on, so the active colour is the one on show and a change to it can be
        // seen in the background.
        toggle.isActive = true;
        root.AddComponent<Loomkit::UI::LoomToggleColor>();
    });
    SceneObject& object = Instantiate(recipe);
    mediation.RegisterView(object.RequireComponent<Loomkit::UI::LoomToggleColor>());
    auto& toggle = object.RequireComponent<Loomkit::UI::LoomToggle>();
    EXPECT_EQ(toggle.activeColor, theme.accentColor2);
    EXPECT_EQ(toggle.background->GetColor(), theme.accentColor2) << "an active toggle shows the theme at once";
    // The colour is written directly; going through the toggle's SetActiveColor would have started
    // tweens.
    EXPECT_EQ(TweenManager::Shared().ActiveCount(), 0);
}

TEST_F(UiUtilitiesTest, ShowOnEnableWaitsItsDelayThenPopsIn) {
    Template recipe("Badge", [](SceneObject& root) {
        root.AddComponent<Image>();
        auto& show = root.AddComponent<ShowOnEnable>();
        show.delay = 0.2f;
        show.duration = 0.3f;
    });
    SceneObject& badge = Instantiate(recipe);
    const Image& image = badge.RequireComponent<Image>();
    // Hidden from the first moment, so it does not flash at full size during the delay.
    EXPECT_FLOAT_EQ(badge.GetTransform().GetLocalScale(), 0.0f);
    EXPECT_FLOAT_EQ(image.GetAlpha(), 0.0f);
    Step(0.2f);
    EXPECT_FLOAT_EQ(badge.GetTransform().GetLocalScale(), 0.0f) << "at the delay's end it has not grown yet";
    EXPECT_FLOAT_EQ(image.GetAlpha(), 0.0f);
    // Half of the 0.3 s duration.
    Step(0.15f);
    EXPECT_GT(badge.GetTransform().GetLocalScale(), 1.0f) << "the scale overshoots half-way";
    EXPECT_GT(image.GetAlpha(), 0.5f);
    EXPECT_LT(image.GetAlpha(), 1.0f);
    Step(0.15f);
    EXPECT_FLOAT_EQ(badge.GetTransform().GetLocalScale(), 1.0f);
    EXPECT_FLOAT_EQ(image.GetAlpha(), 1.0f);

    badge.SetActive(false);
    badge.SetActive(true);
    EXPECT_FLOAT_EQ(badge.GetTransform().GetLocalScale(), 0.0f) << "every enabling pops in again";
    // Delay and duration together, 0.2 + 0.3 s.
    Step(0.5f);
    EXPECT_FLOAT_EQ(badge.GetTransform().GetLocalScale(), 1.0f);
}

TEST_F(UiUtilitiesTest, BlinkingAnimationEasesToItsMinimumThenLoopsEachHalfInOneOverSpeed) {
    Template recipe("Glow", [](SceneObject& root) {
        root.AddComponent<Image>();
        auto& blink = root.AddComponent<BlinkingAnimation>();
        blink.minAlpha = 0.2f;
        blink.maxAlpha = 0.9f;
        blink.minScale = 0.5f;
        blink.maxScale = 1.5f;
        // Each half of the loop lasts 1 / 2 = 0.5 s.
        blink.speed = 2.0f;
    });
    SceneObject& glow = Instantiate(recipe);
    const Image& image = glow.RequireComponent<Image>();
    const auto expect = [&](float alpha, float scale, const char* when) {
        EXPECT_FLOAT_EQ(image.GetAlpha(), alpha) << when;
        EXPECT_FLOAT_EQ(glow.GetTransform().GetLocalScale(), scale) << when;
    };
    // The first half second only leads from the starting look to the minimum; the loop begins
    // after it.
    Step(0.5f);
    expect(0.2f, 0.5f, "eased to the minimum");
    Step(0.5f);
    expect(0.9f, 1.5f, "first half of the loop");
    Step(0.25f);
    // Half-way down from 0.9 to 0.2: (0.9 + 0.2) / 2 = 0.55.
    EXPECT_FLOAT_EQ(image.GetAlpha(), 0.55f) << "alpha runs linearly";
    Step(0.25f);
    expect(0.2f, 0.5f, "second half");
    Step(0.5f);
    expect(0.9f, 1.5f, "the loop repeats");
    auto& blink = glow.RequireComponent<BlinkingAnimation>();
    EXPECT_TRUE(blink.sequence.IsActive());

    // Stops the next phase in mid-run, so the value kept below is one between the two limits.
    Step(0.25f);
    blink.SetEnabled(false);
    EXPECT_FALSE(blink.sequence.IsActive());
    const float frozen = image.GetAlpha();
    Step(1.0f);
    EXPECT_FLOAT_EQ(image.GetAlpha(), frozen) << "disabled, it stops where it is";
}

TEST_F(UiUtilitiesTest, BadBlinkingSettingsAreRefused) {
    // Each function spoils one setting and leaves the others at their defaults. A speed of 0 would
    // make 1 / speed, the length of a half loop, infinite.
    for (auto setUp : std::vector<void (*)(BlinkingAnimation&)>{[](BlinkingAnimation& b) { b.speed = 0.0f; },
                                                                [](BlinkingAnimation& b) { b.minAlpha = -0.1f; },
                                                                [](BlinkingAnimation& b) { b.maxAlpha = 1.1f; }}) {
        Template recipe("Glow", [&](SceneObject& root) {
            root.AddComponent<Image>();
            setUp(root.AddComponent<BlinkingAnimation>());
        });
        // The settings are checked while the object is being created, so the error comes out of
        // Instantiate.
        EXPECT_THROW(Instantiate(recipe), std::invalid_argument);
    }
}

TEST_F(UiUtilitiesTest, LinkButtonsOpenTheirUrlThroughTheApplicationWhileEnabled) {
    std::vector<std::string> opened;
    // Records the addresses instead of opening them.
    Application::SetUrlOpener([&](std::string_view url) { opened.emplace_back(url); });
    SceneObject& object = SceneObject::Create("Privacy");
    auto& button = object.AddComponent<UrlButton>();
    button.SetUrl("https://example.org/privacy");
    int clicks = 0;
    const auto connection = button.OnClick.Add([&] { ++clicks; });
    button.Click();
    button.SetEnabled(false);
    button.Click();
    button.SetEnabled(true);
    button.SetUrl("");
    button.Click();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy"}));
    // All three clicks reach the listener, but only the first opens anything: the second finds the
    // button disabled and the third finds no address.
    EXPECT_EQ(clicks, 3);

    auto& link = SceneObject::Create("Link").AddComponent<Loomkit::Utils::Behaviours::OpenURL>();
    // No address has been set yet, so nothing is opened.
    link.OnPointerClick({});
    // An address need not be a web one; it is passed on unchanged.
    link.url = "loom://level/3";
    link.OnPointerClick({});
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/privacy", "loom://level/3"}));
}

TEST_F(UiUtilitiesTest, LetterSpacingSpacesItsTextWhileEnabled) {
    LetterSpacing& spacing = OnText<LetterSpacing>([](LetterSpacing& made) {
        // Written straight to the field, as loading a scene would, so the spacing must be applied
        // when the component wakes.
        made.m_spacing = 4.0f;
        made.useRichText = true;
    });
    const Text& text = spacing.GameObject().RequireComponent<Text>();
    EXPECT_FLOAT_EQ(text.GetLetterSpacing(), 4.0f);
    // regex_match has to cover the whole string, so the tag must fit from its first bracket to its
    // last.
    EXPECT_TRUE(std::regex_match("<color=#FF0000>", LetterSpacing::TagPattern()));
    EXPECT_FALSE(std::regex_match("<u>", LetterSpacing::TagPattern()));
    spacing.SetSpacing(-1.5f);
    EXPECT_FLOAT_EQ(spacing.spacing(), -1.5f);
    EXPECT_FLOAT_EQ(text.GetLetterSpacing(), -1.5f);
    spacing.SetEnabled(false);
    EXPECT_FLOAT_EQ(text.GetLetterSpacing(), 0.0f);
    spacing.SetSpacing(2.0f);
    // The new spacing is only remembered while disabled, and enabling applies it.
    EXPECT_FLOAT_EQ(text.GetLetterSpacing(), 0.0f) << "a disabled effect changes nothing";
    spacing.SetEnabled(true);
    EXPECT_FLOAT_EQ(text.GetLetterSpacing(), 2.0f);
}

TEST_F(UiUtilitiesTest, RotationAnimationTurnsByFrameTimeTimesSpeed) {
    auto& spinner = SceneObject::Create("Spinner").AddComponent<RotationAnimation>();
    // Degrees per second: -90 * 0.5 = -45, and another 0.25 s adds -22.5.
    spinner.speed = -90.0f;
    Step(0.5f);
    EXPECT_FLOAT_EQ(spinner.GetTransform().GetLocalRotation(), -45.0f);
    Step(0.25f);
    EXPECT_FLOAT_EQ(spinner.GetTransform().GetLocalRotation(), -67.5f);
    spinner.SetEnabled(false);
    Step(1.0f);
    EXPECT_FLOAT_EQ(spinner.GetTransform().GetLocalRotation(), -67.5f);
}

class ScrollToTopTest : public Testing::UiFixture {};

TEST_F(ScrollToTopTest, TheViewGoesBackToItsTopOnceTheDelayHasPassedSinceItStarted) {
    SceneObject& view = Box("List", {270, 480, 100, 100});
    auto& content = SceneObject::Create("Content", &view).AddComponent<RectTransform>();
    // Fastened to the top edge of the view with the pivot at its own top, so y = 0 shows the start
    // of the list. Content 400 high in a view of 100 can scroll by 300.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 400});
    content.SetAnchoredPosition({0, 300}); // scrolled to the bottom
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = &content;
    view.AddComponent<ScrollToTop>().delay = 0.5f;

    // The delay counts from this start and not from the creation, so it ends at 0.75 s, in the
    // third step.
    FrameLoop::Main().Step(0.25f); // it starts here, at 0.25 s
    FrameLoop::Main().Step(0.25f);
    EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y, 300.0f) << "0.25 s after its start";
    FrameLoop::Main().Step(0.25f);
    EXPECT_FLOAT_EQ(content.GetAnchoredPosition().y, 0.0f) << "0.5 s after its start";
    // A normalized position of 1 is the top.
    EXPECT_FLOAT_EQ(scroll.GetNormalizedPosition().y, 1.0f);
}

class InterfaceHelpersTest : public Testing::UiFixture {};

TEST_F(InterfaceHelpersTest, AnEmptyGraphicTakesTouchesAndDrawsNothing) {
    SceneObject& area = SceneObject::Create("TouchArea", root);
    // Centred on the 540 by 960 canvas, this covers x from 170 to 370. The left edge belongs to it
    // and the right one does not, as the hits at 170 and 370 show.
    area.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {200, 100});
    area.AddComponent<EmptyGraphic>();
    EXPECT_EQ(HitName({270, 480}), "TouchArea");
    EXPECT_EQ(HitName({170, 480}), "TouchArea");
    EXPECT_EQ(HitName({169.9f, 480}), "");
    EXPECT_EQ(HitName({369.9f, 480}), "TouchArea");
    EXPECT_EQ(HitName({370, 480}), "");
    // Touches and drawing are separate matters: the area is hit above, yet it adds no vertices to
    // the mesh.
    canvas->BuildMesh(device);
    EXPECT_TRUE(canvas->Mesh().Vertices().empty());
}

TEST_F(InterfaceHelpersTest, TheWorldRectIsTheCurrentScreenRectangleInsideItsSurface) {
    // The box is given by its centre, so its corner lies at 270 - 50 = 220 and 480 - 25 = 455.
    SceneObject& box = Box("Box", {270, 480, 100, 50});
    auto& rect = box.RequireComponent<RectTransform>();
    using Loomkit::Utils::Extensions::RectExtensions;
    EXPECT_EQ(RectExtensions::GetParentSurface(rect), canvas);
    EXPECT_EQ(RectExtensions::GetWorldRect(rect), (Rect{220, 455, 100, 50}));
    // The position counts from the bottom left corner, so the centre moves to x = 100 and, seen
    // from the top, y = 960 - 100 = 860. Taking off half the size gives 50 and 835.
    rect.SetAnchoredPosition({100, 100});
    EXPECT_EQ(RectExtensions::GetWorldRect(rect), (Rect{50, 835, 100, 50})) << "laid out again before it answers";
    // No canvas lies above this object, so there is no surface to find.
    auto& outside = SceneObject::Create("Outside").AddComponent<RectTransform>();
    EXPECT_EQ(RectExtensions::GetParentSurface(outside), nullptr);
}

} // namespace

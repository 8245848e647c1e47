/*
 * Checks the static screen and application state: size, safe area, density, focus, opening of
 * addresses and the quit request. Since this state lasts for the whole process, the fixture sets
 * the screen before and after its tests, and the others undo their own changes at the end.
 * Listeners and openers write into local variables, which are then compared.
 */
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

using namespace Loom;

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(540, 960);
        Screen::SetSafeAreaOverride(std::nullopt);
    }
    // The same steps serve both ends, so a test leaves the size and safe area as the next one
    // expects them.
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(ScreenTest, SafeAreaIsTheWholeScreenUnlessSimulatedAndStaysInside) {
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 540, 960}));
    Screen::SetSafeAreaOverride(Rect{0, 60, 540, 860});
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 60, 540, 860}));
    // A notch rectangle larger than a resized screen is clipped to it.
    Screen::SetSize(400, 700);
    // The area keeps its corner at (0, 60); the width is cut from 540 to 400 and the height to 700
    // - 60 = 640.
    EXPECT_EQ(Screen::SafeArea(), (Rect{0, 60, 400, 640}));
    EXPECT_THROW(Screen::SetSafeAreaOverride(Rect{0, 0, -1, 10}), std::invalid_argument);
}

TEST_F(ScreenTest, ResizedFiresOnlyOnChangeAndBadSizesThrow) {
    int calls = 0, lastWidth = 0;
    const auto handle = Screen::Resized().Add([&](int w, int) {
        ++calls;
        lastWidth = w;
    });
    // SetUp has already set this size, so the listener must stay silent; only the next line
    // counts.
    Screen::SetSize(540, 960);
    Screen::SetSize(720, 960);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(lastWidth, 720);
    EXPECT_THROW(Screen::SetSize(0, 960), std::invalid_argument);
}

TEST(Screen, UnknownDensityFallsBackTo96) {
    Screen::SetDpi(std::nullopt);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 96.0f);
    Screen::SetDpi(0.0f);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 96.0f);
    Screen::SetDpi(326.0f);
    EXPECT_FLOAT_EQ(Screen::Dpi(), 326.0f);
    // Puts the density back to unknown, as this test runs without the fixture.
    Screen::SetDpi(std::nullopt);
}

TEST(Application, IdentityFocusUrlAndQuit) {
    EXPECT_EQ(Application::Identifier(), "com.loom.game");
    EXPECT_FALSE(Application::Version().empty());

    // No opener is set yet, so the log is the one place where the address shows up.
    Log::Capture capture;
    Application::OpenURL("https://example.org/a?b=1");
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "[Application] OpenURL https://example.org/a?b=1"));
    std::string opened;
    Application::SetUrlOpener([&](std::string_view url) { opened = url; });
    Application::OpenURL("market://details?id=com.loom.game");
    EXPECT_EQ(opened, "market://details?id=com.loom.game");
    // The opener refers to a local string and must not outlive this test.
    Application::SetUrlOpener(nullptr);

    std::vector<bool> changes;
    {
        // The handle lives just for this block, while the list it fills is read after it.
        const auto handle = Application::FocusChanged().Add([&](bool f) { changes.push_back(f); });
        Application::SetFocused(true); // no change
        Application::SetFocused(false);
        Application::SetFocused(true);
    }
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    EXPECT_FALSE(Application::IsQuitRequested());
    Application::Quit();
    EXPECT_TRUE(Application::IsQuitRequested());
    // The request stays set until it is reset, so later tests would still see it.
    Application::ResetQuit();
}

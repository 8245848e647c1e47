/*
 * Runs the built program as a separate process and checks what it leaves behind: the preference
 * store, the analytics events, the notification plan and an installed copy with its desktop entry.
 * The fixture gives a test its own folder, and the runs of one test share it, so a second run
 * meets what the first one stored. Results are read from files after the process has ended; the
 * output text serves mainly to explain a failure.
 */
#include "engine/store/SqliteStore.h"
#include "tests/support/AnalyticsFile.h"
#include "tests/support/ProgramRun.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {

namespace fs = std::filesystem;

class DesktopIntegration : public ::testing::Test {
protected:
    fs::path dir;
    std::string output;

    void SetUp() override { dir = LoomTest::FreshTestFolder("loom-desktop"); }
    // A failed test keeps its folder, so the store and the files it was judged by can still be
    // looked at.
    void TearDown() override {
        if (!HasFailure())
            LoomTest::RemoveTestFolder(dir);
    }
    // A run as a player starts the game; the first one accepts the consent notice.
    // The analytics events of that name, in order.
    std::vector<nlohmann::ordered_json> Events(const std::string& name) const {
        return LoomTest::AnalyticsEvents(dir / "data", name);
    }
    // The store's file tells whether the game has run here before: while it is absent the script
    // taps the consent notice at frame 2, afterwards the script is empty. A test that made the
    // store itself before its first Run would go without that tap.
    int Run(const std::string& args) {
        const std::string script = std::filesystem::exists(dir / "data" / "prefs.sqlite3") ? "" : "2 tap GDPRAccept\n";
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "", "--headless " + args, script, output);
    }
    // A shell command's exit code, its output in `output`.
    int Shell(const std::string& command) {
        // The redirection is appended as text, so in a chain joined by && it covers the last
        // command only.
        const int status = std::system((command + " >'" + (dir / "shell.txt").string() + "' 2>&1").c_str());
        output = LoomTest::Slurp(dir / "shell.txt");
        // std::system returns a wait status, not an exit code; a shell ended by a signal gives -1,
        // which no test expects.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(DesktopIntegration, ALinksOriginBecomesTheInstallOriginAndALaterLinkDoesNotReplaceIt) {
    // 10 s of game time settle the origin.
    ASSERT_EQ(Run("--fixed-dt 0.1 --frames 130 'loom://open?origin=promo'"), 0) << output;
    {
        // The inner scope lets go of the store before the next run opens the same file.
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        EXPECT_EQ(store.FindString("DeepLinks.InstallOrigin"), "promo");
    }
    const auto clicked = Events("DeepLinkCLick");
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0]["parameters"]["origin"], "promo");
    const auto settled = Events("DeepLinkInit");
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0]["parameters"]["installOrigin"], "promo");
    EXPECT_EQ(settled[0]["parameters"]["UA_Source"], "promo") << "the user property rides on the event that set it";
    ASSERT_EQ(Run("--fixed-dt 0.1 --frames 130 'loom://open?origin=mail'"), 0) << output;
    Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
    EXPECT_EQ(store.FindString("DeepLinks.InstallOrigin"), "promo");
}

TEST_F(DesktopIntegration, WithoutALinkTheInstallOriginIsDefaultAfterTenSeconds) {
    // 60 frames of 0.1 s are 6 s, short of the ten.
    ASSERT_EQ(Run("--fixed-dt 0.1 --frames 60"), 0) << output;
    {
        Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
        EXPECT_FALSE(store.FindString("DeepLinks.InstallOrigin")) << "settled before 10 s";
    }
    EXPECT_TRUE(Events("DeepLinkInit").empty());
    // 140 frames are 14 s, past the ten within this run alone, so the test does not depend on
    // whether the earlier 6 s count.
    ASSERT_EQ(Run("--fixed-dt 0.1 --frames 140"), 0) << output;
    Loom::SqliteStore store(dir / "data" / "prefs.sqlite3");
    EXPECT_EQ(store.FindString("DeepLinks.InstallOrigin"), "default");
    const auto settled = Events("DeepLinkInit");
    ASSERT_EQ(settled.size(), 1u);
    EXPECT_EQ(settled[0]["parameters"]["installOrigin"], "default");
}

TEST_F(DesktopIntegration, OpenedFromANotificationItsEntryAndDayAreReportedAndThePlanIsWritten) {
    ASSERT_EQ(Run("--frames 20 --notification-click 403"), 0) << output;
    const auto clicked = Events("NotificationClick");
    ASSERT_EQ(clicked.size(), 1u);
    // The number on the command line packs both values: 403 / 100 = 4 is the entry and 403 % 100 =
    // 3 the day.
    EXPECT_EQ(clicked[0]["parameters"]["id"], 4);
    EXPECT_EQ(clicked[0]["parameters"]["time"], 3);
    const auto plan = nlohmann::json::parse(LoomTest::Slurp(dir / "data" / "notifications.json"));
    ASSERT_EQ(plan.at("notifications").size(), 3u);
    for (const auto& planned : plan["notifications"]) {
        EXPECT_FALSE(planned.at("title").get<std::string>().starts_with("IDS_")) << "a translated title";
        // Planned ids have the same form, so their last two digits are the day: 1, 3 or 7.
        EXPECT_EQ(planned.at("id").get<int>() % 100 == 1 || planned.at("id").get<int>() % 100 == 3 ||
                      planned.at("id").get<int>() % 100 == 7,
                  true);
    }
}

TEST_F(DesktopIntegration, AnInstalledProgramStartsFromItsPrefixWithItsContentAndADesktopEntry) {
    const fs::path prefix = dir / "prefix";
    ASSERT_EQ(Shell("'" CMAKE_COMMAND "' --install '" LOOM_BUILD_DIR "' --prefix '" + prefix.string() + "'"), 0)
        << output;
    for (const char* file : {"bin/loom", "share/loom/content/levels/levelpacks.json",
                             "share/icons/hicolor/scalable/apps/loom.svg", "share/applications/loom.desktop"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    const std::string entry = LoomTest::Slurp(prefix / "share/applications/loom.desktop");
    EXPECT_NE(entry.find("MimeType=x-scheme-handler/loom;"), std::string::npos) << entry;
    // The entry must name the program under the prefix chosen at install time; %u is where the
    // desktop puts the clicked link.
    EXPECT_NE(entry.find("Exec=" + (prefix / "bin/loom").string() + " %u"), std::string::npos) << entry;
    // A missing validator fails the test instead of skipping the check unnoticed.
    if (Shell("command -v desktop-file-validate") == 0)
        EXPECT_EQ(Shell("desktop-file-validate '" + (prefix / "share/applications/loom.desktop").string() + "'"), 0)
            << output;
    else
        ADD_FAILURE()
            << "desktop-file-validate is missing (Debian package desktop-file-utils; scripts/setup.sh adds it)";

    // Started from elsewhere with no content named, it reads the installed content: a broken copy there
    // is what it reports.
    const std::string start = "cd / && env -u LOOM_CONTENT_DIR -u DISPLAY -u WAYLAND_DISPLAY HOME='" +
                              (dir / "home").string() + "' '" + (prefix / "bin/loom").string() +
                              "' --headless --scene Gameplay --frames 5 --data-dir '" + (dir / "data").string() + "'";
    EXPECT_EQ(Shell(start), 0) << output;
    // The temporary stream closes at the end of this statement, so the broken file is on disk
    // before the program starts again.
    std::ofstream(prefix / "share/loom/content/levels/generator.json", std::ios::trunc) << "{";
    EXPECT_EQ(Shell(start), 2) << output;
    // The path in the message proves which copy was read: the source tree's own file is still
    // whole.
    EXPECT_NE(output.find((prefix / "share/loom/content/levels/generator.json").string()), std::string::npos) << output;
}

} // namespace

/*
 * Checks the analytics log, which writes each event as one JSON line to a file. The service is
 * static, so the fixture opens it on a folder of its own, fixes its clock and puts things back
 * afterwards. Tests send events with CustomEvent and compare the file byte for byte, across
 * reopening, refused events and rotation. One test forks a writer and kills it to see what is left
 * on disk.
 */
#include "engine/app/PlatformAnalytics.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Loom;
namespace fs = std::filesystem;
using namespace std::chrono;

namespace {

// 2026-12-24T06:50:00.125Z
const system_clock::time_point FIXED = sys_days{year{2026} / 12 / 24} + hours{6} + minutes{50} + milliseconds{125};

// Binary mode keeps the line ends as written, so sizes and text compare exactly. A file that can't
// be opened reads as an empty string.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class PlatformAnalyticsTest : public ::testing::Test {
protected:
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    fs::path folder = fs::temp_directory_path() / ("loom-analytics-" + std::to_string(::getpid()));
    fs::path file = folder / "data" / "analytics.jsonl";
    void SetUp() override {
        // Clears what an earlier process with the same id may have left.
        fs::remove_all(folder);
        // With the time fixed, the timestamp is known and whole lines can be compared.
        PlatformAnalytics::SetClock([] { return FIXED; });
    }
    void TearDown() override {
        // Closed before the folder is removed; the switch and the clock are static and would
        // otherwise carry over into the next test.
        PlatformAnalytics::Close();
        PlatformAnalytics::SetEnabled(true);
        PlatformAnalytics::SetClock({});
        fs::remove_all(folder);
    }
};

} // namespace

TEST_F(PlatformAnalyticsTest, EachEventIsOneJsonLineInTheFileAtOnceAndLaterRunsAppend) {
    PlatformAnalytics::Open(file);
    EXPECT_FALSE(fs::exists(file)); // made with the first event
    // The line must list the parameters in this order. The float 0.1f has to come out as 0.1, not
    // with the extra digits it gets when widened to a double.
    const AnalyticsParameters parameters{
        {"version", std::string("0.1.0")}, {"packID", 3}, {"time", 42.5f}, {"ratio", 0.1f}, {"sfx", true},
        {"text", std::string("a\"b")}};
    ASSERT_EQ(PlatformAnalytics::CustomEvent("GameEnd", parameters), AnalyticsResult::Ok);
    const std::string first =
        "{\"event\":\"GameEnd\",\"parameters\":{\"version\":\"0.1.0\",\"packID\":3,\"time\":42.5,"
        "\"ratio\":0.1,\"sfx\":true,\"text\":\"a\\\"b\"},\"timestamp\":\"2026-12-24T06:50:00.125Z\"}\n";
    EXPECT_EQ(Slurp(file), first); // on disk before the file is closed
    ASSERT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::Ok);
    const std::string second =
        "{\"event\":\"AppStart\",\"parameters\":{},\"timestamp\":\"2026-12-24T06:50:00.125Z\"}\n";
    EXPECT_EQ(Slurp(file), first + second);

    PlatformAnalytics::Close(); // the next run
    // An event sent while closed is lost, not kept for later: the comparison after reopening finds
    // just one more line.
    EXPECT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::NotInitialized);
    PlatformAnalytics::Open(file);
    ASSERT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::Ok);
    EXPECT_EQ(Slurp(file), first + second + second);

    // A run killed while writing left half a line: the next run's first event starts a new one.
    PlatformAnalytics::Close();
    // The temporary stream is closed at the end of this statement, so the half line is on disk
    // before Open.
    std::ofstream(file, std::ios::app) << "{\"event\":\"Ga";
    PlatformAnalytics::Open(file);
    ASSERT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::Ok);
    // The cut line is kept and merely ended with a line break; nothing already in the file is
    // removed.
    EXPECT_EQ(Slurp(file), first + second + second + "{\"event\":\"Ga\n" + second);
}

TEST_F(PlatformAnalyticsTest, RefusedEventsWriteNothing) {
    PlatformAnalytics::Open(file);
    // One accepted event first, so that there is a file whose content must stay the same.
    ASSERT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::Ok);
    const std::string before = Slurp(file);
    struct Case {
        const char* what;
        std::string name;
        AnalyticsParameters parameters;
        AnalyticsResult result;
    };
    // The bytes ff and fe occur nowhere in UTF-8, and c3 opens a two-byte character that is cut
    // off here. JSON has no way to write NaN or infinity as numbers.
    const Case cases[] = {
        {"no name", "", {}, AnalyticsResult::InvalidData},
        {"not a number", "GameEnd", {{"time", std::numeric_limits<float>::quiet_NaN()}}, AnalyticsResult::InvalidData},
        {"infinite", "GameEnd", {{"time", std::numeric_limits<float>::infinity()}}, AnalyticsResult::InvalidData},
        {"not UTF-8 value", "GameEnd", {{"skin", std::string("\xff\xfe")}}, AnalyticsResult::InvalidData},
        {"not UTF-8 name", "Game\xc3", {}, AnalyticsResult::InvalidData},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformAnalytics::CustomEvent(c.name, c.parameters), c.result) << c.what;
    PlatformAnalytics::SetEnabled(false);
    EXPECT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::AnalyticsDisabled);
    PlatformAnalytics::SetEnabled(true);
    EXPECT_EQ(Slurp(file), before);

    fs::create_directories(folder / "taken");
    // Opening another path needs no Close in between. A folder can't be opened for writing, so the
    // failure shows up with the event.
    PlatformAnalytics::Open(folder / "taken"); // a folder where the file should be
    EXPECT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::WriteFailed);
    EXPECT_STREQ(ToString(AnalyticsResult::WriteFailed), "WriteFailed");
}

TEST(PlatformAnalyticsTimestamp, IsUtcIso8601WithMilliseconds) {
    struct Case {
        system_clock::time_point time;
        const char* text;
    };
    // The milliseconds keep three digits even when small: 1000 microseconds give .001 and the
    // epoch itself .000.
    const Case cases[] = {
        {system_clock::time_point{}, "1970-01-01T00:00:00.000Z"},
        {FIXED, "2026-12-24T06:50:00.125Z"},
        {sys_days{year{1999} / 12 / 31} + hours{23} + minutes{59} + seconds{59} + milliseconds{999},
         "1999-12-31T23:59:59.999Z"},
        // A fraction below one millisecond is cut, never rounded up into the next second.
        {sys_days{year{2024} / 2 / 29} + hours{12} + microseconds{999'999}, "2024-02-29T12:00:00.999Z"},
        {sys_days{year{2024} / 3 / 1} + microseconds{1'000}, "2024-03-01T00:00:00.001Z"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlatformAnalytics::UtcTimestamp(c.time), c.text);
}

// A writer killed at any moment leaves every event it reported before complete; the one line it
// may have been writing is ended by the next run, whose events start lines of their own.
TEST_F(PlatformAnalyticsTest, AKilledWriterLosesAtMostTheLineItWasWriting) {
    fs::create_directories(file.parent_path());
    // The child starts with a copy of the fixture, so it writes to the same path and with the same
    // fixed clock.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must not leave this block: going on, it would run the checks and the tear-down as
    // well, which deletes the folder. The endless loop sees to that until the signal comes.
    if (child == 0) {
        PlatformAnalytics::Open(file);
        // The counter shows gaps or swapped lines later. The padding brings a line to about 290
        // bytes, so the 100,000 bytes waited for are over 300 lines, well above the 100 asked for
        // below.
        for (int n = 0;; ++n)
            PlatformAnalytics::CustomEvent("Tick", {{"n", n}, {"padding", std::string(200, 'x')}});
    }
    // Waits for the file to grow so that the kill hits a writer in full swing; the deadline keeps
    // a stuck child from hanging the test.
    const auto deadline = steady_clock::now() + seconds{20};
    while (steady_clock::now() < deadline && (!fs::exists(file) || fs::file_size(file) < 100'000))
        std::this_thread::sleep_for(milliseconds{1});
    ::kill(child, SIGKILL);
    // Waiting for the child makes sure it is gone before this process opens the file, and its
    // status shows that the signal ended it, not an exit of its own.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));

    PlatformAnalytics::Open(file);
    ASSERT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::Ok);
    std::istringstream lines(Slurp(file));
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    ASSERT_GE(all.size(), 100u);
    EXPECT_EQ(nlohmann::json::parse(all.back())["event"], "AppStart");
    // Every Tick up to the last complete one is there, in order; at most one line is cut.
    int expected = 0, cut = 0;
    // Leaves out the last line, which is this process's AppStart.
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
        // With exceptions switched off, a cut line comes back as a discarded value that can be
        // counted.
        const auto json = nlohmann::json::parse(all[i], nullptr, false);
        if (json.is_discarded()) {
            ++cut;
            EXPECT_EQ(i, all.size() - 2) << "only the last line of the killed run may be cut";
            continue;
        }
        // Goes up only on complete lines, so a lost, doubled or swapped Tick makes the next
        // comparison fail.
        EXPECT_EQ(json["parameters"]["n"], expected++);
    }
    EXPECT_LE(cut, 1);
}

// The line that would take the file past the rotation size starts a new file; a line that just fits
// stays; the one older file is replaced by the next rotation, so the newest events are kept.
TEST_F(PlatformAnalyticsTest, AFullFileBecomesTheOlderOneAndTheNewestEventsAreKept) {
    const std::string line = "{\"event\":\"AppStart\",\"parameters\":{},\"timestamp\":\"2026-12-24T06:50:00.125Z\"}\n";
    const std::string other = "{\"event\":\"TabChang\",\"parameters\":{},\"timestamp\":\"2026-12-24T06:50:00.125Z\"}\n";
    // With lines of equal length, the rotation size can be counted in lines.
    ASSERT_EQ(line.size(), other.size());
    PlatformAnalytics::SetRotationBytes(3 * line.size());
    PlatformAnalytics::Open(file);
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::Ok);
    EXPECT_EQ(Slurp(file), line + line + line) << "exactly the rotation size: no rotation yet";
    EXPECT_FALSE(fs::exists(PlatformAnalytics::RotatedFile(file)));
    // A fourth line would make four lines where three are allowed, so the full file moves aside
    // and this event starts the new one.
    ASSERT_EQ(PlatformAnalytics::CustomEvent("TabChang", {}), AnalyticsResult::Ok);
    EXPECT_EQ(Slurp(file), other);
    EXPECT_EQ(Slurp(folder / "data" / "analytics.1.jsonl"), line + line + line);
    // The file holds one line already, so two more fit and the third rotates. The older file then
    // has TabChang and two AppStarts, and the first three lines are gone.
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(PlatformAnalytics::CustomEvent("AppStart", {}), AnalyticsResult::Ok);
    EXPECT_EQ(Slurp(file), line);
    EXPECT_EQ(Slurp(PlatformAnalytics::RotatedFile(file)), other + line + line);
    // TearDown doesn't touch the rotation size, so the test sets it back itself.
    PlatformAnalytics::SetRotationBytes(0);
}

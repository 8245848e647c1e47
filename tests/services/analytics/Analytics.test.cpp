/*
 * Follows analytics events from the game's signals to the lines of a file. Signals run commands
 * that build events; the model logs an event and passes it to its services, and the built-in
 * service adds the stored user properties and writes through PlatformAnalytics. The tests listen
 * at different points of that path, with recording services, captured log text or the file itself
 * in a temporary folder. The platform's file, switch and clock, the current skin and the noted
 * game start are shared by the whole process, so the fixtures set them before a test and put them
 * back after it.
 */
#include "engine/app/Application.h"
#include "engine/app/PlatformAnalytics.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/AnalyticsModel.h"
#include "framework/analytics/EngineAnalyticsService.h"
#include "framework/api/GameplaySignals.h"
#include "framework/api/LoomApi.h"
#include "framework/context/CommandBinder.h"
#include "progression/gameplay/GameplayModel.h"
#include "services/analytics/AnalyticsCommands.h"
#include "services/analytics/AnalyticsDataHelper.h"
#include "services/analytics/UrlButtonMediator.h"
#include "tests/engine/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unistd.h>

using namespace Loomkit::Analytics;
namespace fs = std::filesystem;

namespace {

// A service that keeps what reaches it.
class RecordingService : public IAnalyticsService {
public:
    // The journal belongs to the test and is shared by several services, so it also shows the
    // order in which they were called. It must outlive them.
    RecordingService(std::string id, std::vector<std::string>& journal) : id(std::move(id)), journal(journal) {}
    void LogEvent(const AnalyticsEvent& e) override { journal.push_back(id + " " + e.eventName); }
    void SetUserProperty(const std::string& name, const std::string& value) override {
        journal.push_back(id + " " + name + "=" + value);
    }
    std::string ServiceID() const override { return id; }

private:
    std::string id;
    std::vector<std::string>& journal;
};

// Keys come in the order they were added, so comparing this list checks the order as well as the
// names.
std::vector<std::string> Names(const AnalyticsEvent& e) {
    return e.parameters.Keys();
}

class AnalyticsTest : public Loom::Testing::EngineFixture {
protected:
    // The process id keeps test processes that run at the same time out of each other's files.
    fs::path folder = fs::temp_directory_path() / ("loom-services-analytics-" + std::to_string(::getpid()));
    fs::path file = folder / "analytics.jsonl";
    Loom::MemoryStore store;

    void SetUp() override {
        EngineFixture::SetUp();
        // Leftovers go before the file is opened, so a test never reads lines from an earlier run.
        fs::remove_all(folder);
        Loom::PlatformAnalytics::Open(file);
        // The clock stands still at the epoch, which makes the timestamp of every written event
        // 1970-01-01T00:00:00.000Z.
        Loom::PlatformAnalytics::SetClock([] { return std::chrono::system_clock::time_point{}; });
    }
    void TearDown() override {
        // The file is closed before its folder is deleted. The switch goes back on because one
        // test turns it off, and the empty clock removes the fixed one.
        Loom::PlatformAnalytics::Close();
        Loom::PlatformAnalytics::SetEnabled(true);
        Loom::PlatformAnalytics::SetClock({});
        fs::remove_all(folder);
        EngineFixture::TearDown();
    }
    std::vector<nlohmann::ordered_json> Lines() const {
        // Reads the file while the platform still has it open, so an event must be on disk by the
        // time LogEvent returns. A file that does not exist gives no lines. The ordered JSON type
        // keeps members as written, so dumps can be compared as text.
        std::ifstream in(file);
        std::vector<nlohmann::ordered_json> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::ordered_json::parse(line));
        return lines;
    }
};

} // namespace

TEST(AnalyticsEvent, KeepsTypedParametersInOrderAndRefusesANameTwice) {
    AnalyticsEvent e = AnalyticsEvent::Create("GameEnd")
                           .Parameter("packID", 2)
                           .Parameter("time", 42.5f)
                           .Parameter("skin", "ocean")
                           .Parameter("music", true)
                           .DontLogTo("engine");
    EXPECT_EQ(Names(e), (std::vector<std::string>{"packID", "time", "skin", "music"}));
    EXPECT_EQ(std::get<std::int32_t>(e.parameters.At("packID")), 2);
    EXPECT_EQ(std::get<float>(e.parameters.At("time")), 42.5f);
    // A character pointer converts to bool more readily than to std::string, so without care a
    // literal would be stored as true.
    EXPECT_EQ(std::get<std::string>(e.parameters.At("skin")), "ocean"); // a text literal stays text
    EXPECT_EQ(std::get<bool>(e.parameters.At("music")), true);
    EXPECT_TRUE(e.IsExcluded("engine"));
    EXPECT_FALSE(e.IsExcluded(""));
    // Caught by hand rather than with EXPECT_THROW because the message is checked too: it must
    // name both the event and the parameter.
    try {
        e.Parameter("packID", 3);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "AnalyticsEvent GameEnd: parameter \"packID\" is added twice");
    }
    // The refused call leaves the first value in place.
    EXPECT_EQ(std::get<std::int32_t>(e.parameters.At("packID")), 2);

    // A standard event starts with version and date, and the caller's parameters follow them.
    const AnalyticsEvent standard = AnalyticsEvent::Standard("AppStart").Parameter("dependenciesResolved", false);
    EXPECT_EQ(Names(standard), (std::vector<std::string>{"version", "date", "dependenciesResolved"}));
    EXPECT_EQ(std::get<std::string>(standard.parameters.At("version")), Loom::Application::Version());
    EXPECT_EQ(std::get<std::string>(standard.parameters.At("date")), AnalyticsEvent::ShortDate());
}

TEST_F(AnalyticsTest, TheModelLogsEveryEventLocallyThenPassesItToTheServicesItDoesNotLeaveOut) {
    std::vector<std::string> journal;
    AnalyticsModel model;
    // Services receive events in the order they were added, which the journal below relies on.
    model.AddService(std::make_unique<RecordingService>("engine", journal));
    model.AddService(std::make_unique<RecordingService>("other", journal));
    EXPECT_EQ(model.ServiceID(), "");
    Loom::Log::Capture capture;
    // Leaving out a service does not keep the event from the local log: it appears there and
    // reaches the other service.
    model.LogEvent(AnalyticsEvent::Create("TabChange").Parameter("from", "Gameplay").DontLogTo("engine"));
    model.LogEvent(
        AnalyticsEvent::Create("GameEnd").Parameter("stars", 3).Parameter("time", 42.5f).Parameter("sfx", false));
    model.LogEvent(AnalyticsEvent::Create("RateClick"));
    model.SetUserProperty("UA_Source", "ads");
    EXPECT_EQ(journal,
              (std::vector<std::string>{"other TabChange", "engine GameEnd", "other GameEnd", "engine RateClick",
                                        "other RateClick", "engine UA_Source=ads", "other UA_Source=ads"}));
    // Each parameter takes a line of its own after the event's name, so RateClick has just the
    // name. The user property reached both services but leaves no line here.
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Info),
              (std::vector<std::string>{"[Analytics] Logging analytics event: TabChange\nfrom=Gameplay\n",
                                        "[Analytics] Logging analytics event: GameEnd\nstars=3\ntime=42.5\nsfx=false\n",
                                        "[Analytics] Logging analytics event: RateClick\n"}));
    // A null service is refused when it is added, not when the first event comes.
    EXPECT_THROW(model.AddService(nullptr), std::invalid_argument);
}

TEST_F(AnalyticsTest, TheBuiltInServiceSendsEveryEventWithTheFirstValueOfEachUserProperty) {
    {
        // The scope ends this service before a second one is made over the same store, as if the
        // game had been started again.
        EngineAnalyticsService service(store);
        EXPECT_EQ(service.ServiceID(), EngineAnalyticsService::SERVICE_ID);
        // Logged before any property is set, so its line carries its own parameter and nothing
        // else.
        const AnalyticsEvent before = AnalyticsEvent::Create("AppStart").Parameter("n", 1);
        service.LogEvent(before);
        service.SetUserProperty("UA_Source", "ads");
        // The first value wins: the events below still say ads.
        service.SetUserProperty("UA_Source", "organic");
        service.SetUserProperty("Cohort", "b");
        // The event has a parameter with the same name as a user property; the event's own value
        // is the one written.
        const AnalyticsEvent e = AnalyticsEvent::Create("GameEnd").Parameter("stars", 3).Parameter("Cohort", "own");
        service.LogEvent(e);
        service.LogEvent(e); // the same event again: the properties are not added to it twice
        // The service adds the properties to what it writes and not to the caller's event, which
        // still has its two parameters.
        EXPECT_EQ(Names(e), (std::vector<std::string>{"stars", "Cohort"}));
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0].dump(),
                  R"({"event":"AppStart","parameters":{"n":1},"timestamp":"1970-01-01T00:00:00.000Z"})");
        // The event's parameters come first. Cohort is already among them, so UA_Source is the one
        // property added.
        EXPECT_EQ(lines[1].dump(), R"({"event":"GameEnd","parameters":{"stars":3,"Cohort":"own","UA_Source":"ads"},)"
                                   R"("timestamp":"1970-01-01T00:00:00.000Z"})");
        EXPECT_EQ(lines[2], lines[1]);
    }
    // The properties outlive the run.
    EngineAnalyticsService later(store);
    // The value stored by the earlier service still counts as the first, so this one is ignored
    // too.
    later.SetUserProperty("UA_Source", "organic");
    later.LogEvent(AnalyticsEvent::Create("DeepLinkInit"));
    // The event has no parameters of its own, so both stored properties appear, and Cohort now has
    // the property's value b.
    EXPECT_EQ(Lines().back()["parameters"].dump(), R"({"UA_Source":"ads","Cohort":"b"})");
}

TEST_F(AnalyticsTest, AnEventThePlatformRefusesIsAWarningNamingTheResultAndGoesNoFurther) {
    EngineAnalyticsService service(store);
    Loom::Log::Capture capture;
    // While the platform is switched off, three events are refused but one warning is expected,
    // naming the first of them.
    Loom::PlatformAnalytics::SetEnabled(false);
    service.LogEvent(AnalyticsEvent::Create("AppStart"));
    service.LogEvent(AnalyticsEvent::Create("GameStart"));
    service.LogEvent(AnalyticsEvent::Create("TabChange"));
    Loom::PlatformAnalytics::SetEnabled(true);
    // Switched on again but without an open file, the platform refuses for another reason, and
    // that refusal gets its own warning.
    Loom::PlatformAnalytics::Close();
    service.LogEvent(AnalyticsEvent::Create("GameStart"));
    Loom::PlatformAnalytics::Open(file);
    // JSON has no way to write infinity, so the event is refused as a whole even though the file
    // is open again.
    service.LogEvent(AnalyticsEvent::Create("GameEnd").Parameter("time", std::numeric_limits<float>::infinity()));
    // Five events were refused and three warnings remain, because the switched-off state is
    // reported once.
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Warning),
              (std::vector<std::string>{
                  "[Analytics] The built-in analytics are switched off (AnalyticsDisabled): AppStart and the "
                  "events after it are not written",
                  "[Analytics] The built-in analytics did not take the event GameStart: NotInitialized",
                  "[Analytics] The built-in analytics did not take the event GameEnd: InvalidData"}));
    // The file was opened twice and still does not exist: opening alone does not create it, and no
    // event was written.
    EXPECT_FALSE(fs::exists(file));
}

TEST_F(AnalyticsTest, ALinkButtonReportsEachClickWithItsAddress) {
    struct Clicks : IAnalyticsService {
        std::vector<std::string> urls;
        void LogEvent(const AnalyticsEvent& e) override {
            urls.push_back(e.eventName + " " + std::get<std::string>(e.parameters.At("url")));
            // The click is a standard event, with version and date ahead of the address.
            EXPECT_EQ(Names(e), (std::vector<std::string>{"version", "date", "url"}));
        }
        void SetUserProperty(const std::string&, const std::string&) override {}
        std::string ServiceID() const override { return "clicks"; }
    } clicks;
    auto& button = Loom::SceneObject::Create("Privacy").AddComponent<Loomkit::Utils::UI::UrlButton>();
    button.SetUrl("https://example.org/privacy");
    {
        // The mediator lives in its own scope so that the last click comes after it is gone.
        UrlButtonMediator mediator;
        mediator.view = &button;
        mediator.analyticsService = &clicks;
        mediator.OnRegister();
        button.Click();
        button.Click();
    } // the mediator goes (the context drops it after OnRemove), and its callback with it
    // A callback left on the button would now run on a destroyed mediator. The click must go
    // unreported, which leaves two entries.
    button.Click();
    EXPECT_EQ(clicks.urls, std::vector<std::string>(2, "UrlButtonClick https://example.org/privacy"));
}

namespace {

// The commands as the context runs them: a new one per dispatch, filled from the signal and the container.
class AnalyticsCommandsTest : public AnalyticsTest {
protected:
    // Writes an event as one line of text. It takes events that exclude the built-in service as
    // well and marks them, so a test can see which ones those are.
    struct Journal : IAnalyticsService {
        std::vector<std::string> lines;
        void LogEvent(const AnalyticsEvent& e) override {
            std::string line = e.eventName;
            // Version and date depend on the build and the day, so they are left out of the text
            // to be compared.
            for (const auto& [name, value] : e.parameters)
                if (name != "version" && name != "date")
                    line += " " + name + "=" + AnalyticsEvent::Text(value);
            if (e.IsExcluded(EngineAnalyticsService::SERVICE_ID))
                line += " (not built-in)";
            lines.push_back(line);
        }
        void SetUserProperty(const std::string&, const std::string&) override {}
        std::string ServiceID() const override { return ""; }
    } journal;
    // Declared ahead of the models, so the replacement store is in place when they are constructed
    // and outlives them.
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    Loomkit::Audio::AudioSettingsModel audioSettings;
    // The gameplay flow, which keeps where the level in play was started from (its loads are
    // asked for but never played out here).
    Loomkit::Gameplay::LoadingGameplaySignal loading;
    Loomkit::Gameplay::GameplayModel gameplay;
    Loomkit::Context::InjectionBinder injection;
    // The binder works on the injection container, so the container has to be declared first.
    Loomkit::Context::CommandBinder commands{injection};

    void SetUp() override {
        AnalyticsTest::SetUp();
        AnalyticsDataHelper::Reset();
        Loomkit::Api::LoomApi::Reset();
        gameplay.loadingGameplay = &loading;
        // Commands take their dependencies from the container when a signal is dispatched, so
        // these values must be bound before a test dispatches anything.
        injection.BindValue<IAnalyticsService>(journal);
        injection.BindValue(audioSettings);
        injection.BindValue(gameplay);
        // The tests fetch these signals from the same container, so a dispatch there runs the
        // command bound here.
        commands.Bind<Loomkit::Gameplay::GameplayLoadedSignal>().To<GameStartAnalyticsCommand>();
        commands.Bind<Loomkit::Gameplay::GameplayWonSignal>().To<GameEndAnalyticsCommand>();
        commands.Bind<Loomkit::Tabs::TabShowingSignal>().To<TabChangeAnalyticsCommand>();
    }
    void TearDown() override {
        AnalyticsDataHelper::Reset();
        Loomkit::Api::LoomApi::Reset();
        AnalyticsTest::TearDown();
    }
};

} // namespace

TEST_F(AnalyticsCommandsTest, TabChangeIsLoggedOnlyWhenADifferentTabStartsShowing) {
    using Loomkit::Tabs::TabType;
    auto& showing = injection.GetInstance<Loomkit::Tabs::TabShowingSignal>();
    // Five signals give three events: the first tab has nothing before it to change from, and the
    // second LevelPacks is no change. As a new command runs for each dispatch, the previous tab
    // has to be remembered outside the command.
    for (TabType tab :
         {TabType::Gameplay, TabType::LevelPacks, TabType::LevelPacks, TabType::Gameplay, TabType::Marketplace})
        showing.Dispatch(tab);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"TabChange from=Gameplay to=LevelPacks (not built-in)",
                                                       "TabChange from=LevelPacks to=Gameplay (not built-in)",
                                                       "TabChange from=Gameplay to=Marketplace (not built-in)"}));
}

TEST_F(AnalyticsCommandsTest, GameStartNamesTheLevelItsSourceTheSkinAndTheSoundAndStartsTheGameTime) {
    Loomkit::Api::LoomApi::currentSkin = "ocean";
    gameplay.LoadLevel({2, 5}, false, GameStartSource::ResultContinue); // the source comes with the request
    // Music is switched off and sound effects are left alone, so the two values in the event
    // differ and cannot be mixed up unnoticed.
    audioSettings.audioSwitch.musicEnabled = false;
    // The exact start time is not known here, so the noted one must lie between two readings taken
    // around the dispatch.
    const float before = AnalyticsDataHelper::SecondsSinceStart();
    // The signal carries pack and level alone; the source in the event is what the gameplay model
    // kept from LoadLevel.
    injection.GetInstance<Loomkit::Gameplay::GameplayLoadedSignal>().Dispatch(Loomkit::Gameplay::LevelID{2, 5});
    const float after = AnalyticsDataHelper::SecondsSinceStart();
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"GameStart source=ResultContinue packID=2 levelID=5 "
                                                       "skin=ocean music=false sfx=true (not built-in)"}));
    EXPECT_GE(AnalyticsDataHelper::gameStartTimestamp, before);
    EXPECT_LE(AnalyticsDataHelper::gameStartTimestamp, after);
    EXPECT_STREQ(ToString(GameStartSource::AppStart), "AppStart");
}

TEST_F(AnalyticsCommandsTest, GameEndReportsTheWinRecordTheSkinAndTheGameSecondsSinceTheLastGameStart) {
    // The main loop's clock is shared by the process, so it is reset before the timing starts and
    // again at the end.
    Loom::FrameLoop::Main().ResetClock();
    Loomkit::Api::LoomApi::currentSkin = "ocean";
    auto& loaded = injection.GetInstance<Loomkit::Gameplay::GameplayLoadedSignal>();
    auto& won = injection.GetInstance<Loomkit::Gameplay::GameplayWonSignal>();
    // The second before the level start must not be counted: measured from the start of the run,
    // the first win would report 43.5. Steps of 0.25 and 0.5 are exact in binary, so the sums can
    // be compared as text.
    Run(4, 0.25f); // the level starts one second into the run
    loaded.Dispatch(Loomkit::Gameplay::LevelID{2, 5});
    Run(85, 0.5f); // 42.5 s later the level is won
    // Pack 2, level 5, two stars of three. The signal takes a pointer, so the data has to live
    // until the dispatch returns.
    Loomkit::Gameplay::GameplayWinData win(2, 5, 2, 3);
    won.Dispatch(&win);
    // A restart counts from its own start.
    loaded.Dispatch(Loomkit::Gameplay::LevelID{2, 5});
    // Three steps of 0.25 s give the 0.75 expected for the second win.
    Run(3, 0.25f);
    Loomkit::Gameplay::GameplayWinData again(2, 5, 3, 3);
    won.Dispatch(&again);
    ASSERT_EQ(journal.lines.size(), 4u);
    // There is no mark at the end, unlike on the other commands' events: GameEnd goes to the
    // built-in service too.
    EXPECT_EQ(journal.lines[1], "GameEnd packID=2 levelID=5 totalStars=3 stars=2 skin=ocean time=42.5");
    EXPECT_EQ(journal.lines[3], "GameEnd packID=2 levelID=5 totalStars=3 stars=3 skin=ocean time=0.75");
    Loom::FrameLoop::Main().ResetClock();
}

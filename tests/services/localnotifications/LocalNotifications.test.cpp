/*
 * Checks the reminder plan from its arithmetic to the file on disk. The first tests cover the
 * helpers that pack an entry and a day into one id and that move a time into the allowed hours.
 * The fixture then drives a model against a recording service, whose list of calls shows the order
 * of initialize, clear and schedule. Clicks travel the other way: the service dispatches an id,
 * and the model splits it and announces the parts. The last test uses the desktop service
 * directly, without a model.
 */
#include "engine/app/Application.h"
#include "engine/base/Random.h"
#include "services/localnotifications/LocalNotificationsModel.h"
#include "services/localnotifications/LocalNotificationsServices.h"
#include "services/localnotifications/LocalNotificationsUtils.h"
#include "tests/engine/support/EngineFixture.h"

#include <ctime>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

using namespace Loomkit::LocalNotifications;
using TimePoint = LocalNotificationsUtils::TimePoint;

namespace {

// Takes the month from 1 and the year in full, while std::tm counts months from 0 and years from
// 1900. The result is a time in the machine's own zone.
TimePoint Local(int year, int month, int day, int hour, int minute) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies on that date; 0 would
    // claim that it does not.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// What reached the device's service.
class RecordingService : public ILocalNotificationsService {
public:
    void Initialize() override { calls.push_back("initialize"); }
    void ClearNotifications() override { calls.push_back("clear"); }
    void ScheduleNotifications(const std::vector<LocalNotificationData>& notifications) override {
        // The count goes into the text, so comparing `calls` checks order and size at once;
        // `planned` keeps just the latest list.
        calls.push_back("schedule " + std::to_string(notifications.size()));
        planned = notifications;
    }
    std::vector<std::string> calls;
    std::vector<LocalNotificationData> planned;
};

// The id is entry * 100 + day, so the day has to stay within 0 to 99: entry 4 with day 100 would
// give 500, which reads back as entry 5, day 0.
TEST(LocalNotificationsUtils, GeneralIdsKeepTheEntryAndTheDayApart) {
    EXPECT_EQ(LocalNotificationsUtils::AssembleGeneralNotificationID(4, 3), 403);
    EXPECT_EQ(LocalNotificationsUtils::GetNotificationIDFromGeneralNotificationID(403), 4);
    EXPECT_EQ(LocalNotificationsUtils::GetNotificationTimeFromGeneralNotificationID(403), 3);
    EXPECT_EQ(LocalNotificationsUtils::GetNotificationIDFromGeneralNotificationID(499), 4);
    EXPECT_EQ(LocalNotificationsUtils::GetNotificationTimeFromGeneralNotificationID(499), 99);
    EXPECT_EQ(LocalNotificationsUtils::GetNotificationIDFromGeneralNotificationID(500), 5);
    EXPECT_EQ(LocalNotificationsUtils::GetNotificationTimeFromGeneralNotificationID(500), 0);
}

TEST(LocalNotificationsUtils, TheDynamicScheduleKeepsRemindersInsideTheWindow) {
    struct Case {
        int hour, minute;
        int expectedHour, expectedMinute;
    };
    // Window 10 to 20: the day n later, moved into the window.
    const Case cases[] = {
        {22, 30, 20, 0}, {7, 15, 10, 0},   {15, 40, 15, 40}, {9, 59, 10, 0},
        {10, 0, 10, 0},  {19, 59, 19, 59}, {20, 0, 20, 0},   {0, 0, 10, 0},
    };
    // The date stays 1 March plus three days: 22:30 is pulled back to 20:00 on 4 March, not on to
    // the next morning, and 0:00 moves up to 10:00 that same day. Both edges of the window are
    // left as they are.
    for (const Case& c : cases) {
        const TimePoint planned =
            LocalNotificationsUtils::GetNotificationTime(true, 10, 20, 3, Local(2027, 3, 1, c.hour, c.minute));
        EXPECT_EQ(planned, Local(2027, 3, 4, c.expectedHour, c.expectedMinute)) << c.hour << ":" << c.minute;
    }
    // With the dynamic schedule off the hours 10 and 20 have no effect. The expected value adds
    // 168 elapsed hours, not seven calendar days, which would differ across a clock change.
    EXPECT_EQ(LocalNotificationsUtils::GetNotificationTime(false, 10, 20, 7, Local(2027, 3, 1, 22, 30)),
              Local(2027, 3, 1, 22, 30) + std::chrono::hours(24 * 7));
}

class LocalNotificationsTest : public Loom::Testing::EngineFixture {
protected:
    RecordingService service;
    LocalNotificationsConfig config;
    LocalNotificationsDataConfig pool;
    NotificationClickedSignal clicked;
    std::unique_ptr<LocalNotificationsModel> model;

    void SetUp() override {
        EngineFixture::SetUp();
        // Makes the random choice of entries the same on each run. The tests still don't depend on
        // which entry comes first.
        Loom::Random::Seed(7);
        config.notificationDays = {1, 3, 7};
        pool.notifications = {{1, "T1", "X1"}, {2, "T2", "X2"}};
        model = std::make_unique<LocalNotificationsModel>();
        model->service = &service;
        model->config = &config;
        model->dataConfig = &pool;
        model->notificationClicked = &clicked;
    }
    void TearDown() override {
        // The model holds raw pointers to the fixture's members and listens for focus changes, so
        // it goes before the engine is torn down.
        model.reset();
        EngineFixture::TearDown();
    }
};

TEST_F(LocalNotificationsTest, ThreeDaysAndAPoolOfTwoPlanThreeRemindersTheFirstAndThirdAlike) {
    model->Initialize();
    EXPECT_EQ(service.calls, (std::vector<std::string>{"initialize", "clear", "schedule 3"}));
    ASSERT_EQ(service.planned.size(), 3u);
    // Both entries are used before one repeats, giving A, B, A over the three days.
    EXPECT_EQ(service.planned[0].title, service.planned[2].title);
    EXPECT_NE(service.planned[0].title, service.planned[1].title);
    for (std::size_t i = 0; i < 3; ++i) {
        const int entry = service.planned[i].title == "T1" ? 1 : 2;
        // If T1 comes first the ids are 101, 203 and 107; otherwise 201, 103 and 207.
        EXPECT_EQ(service.planned[i].generalNotificationID, entry * 100 + config.notificationDays[i]);
        EXPECT_EQ(service.planned[i].text, "X" + std::to_string(entry)); // no localization: the key itself
    }
}

TEST_F(LocalNotificationsTest, RegainingFocusPlansAgainAndDisabledRemindersAreOnlyCleared) {
    model->Initialize();
    service.calls.clear();
    Loom::Application::SetFocused(false);
    EXPECT_TRUE(service.calls.empty()) << "losing focus does nothing";
    // Changed after Initialize, so the model has to read it again on focus. Clearing still
    // happens, which removes reminders planned while they were enabled.
    config.enabled = false;
    Loom::Application::SetFocused(true);
    EXPECT_EQ(service.calls, (std::vector<std::string>{"clear"}));
}

TEST_F(LocalNotificationsTest, OpeningTheGameFromANotificationAnnouncesItsEntryAndDay) {
    std::vector<std::pair<int, int>> announced;
    const auto connection1 =
        clicked.AddListener([&announced](NotificationClickedData data) { announced.emplace_back(data.id, data.time); });
    model->Initialize();
    service.NotificationClicked.Dispatch(403);
    EXPECT_EQ(announced, (std::vector<std::pair<int, int>>{{4, 3}}));
    model.reset();
    // The service outlives the model here; had the model stayed connected, this would add the pair
    // 1, 1.
    service.NotificationClicked.Dispatch(101);
    EXPECT_EQ(announced.size(), 1u) << "a model gone hears nothing";
}

TEST_F(LocalNotificationsTest, TheDesktopPlanReplacesTheFileWholeAndAClearEmptiesIt) {
    // The process id keeps test programs running at the same time out of each other's folder;
    // remove_all then drops what an earlier run with the same id may have left.
    const auto folder = std::filesystem::temp_directory_path() / ("loom-notifications-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    DesktopLocalNotificationsService desktop(folder);
    LocalNotificationData one;
    one.notificationTime = Local(2027, 3, 4, 10, 0);
    one.generalNotificationID = 403;
    one.title = "Come back";
    one.text = "Your puzzles are waiting";
    // The same reminder twice: entries with equal ids are not merged, so the file lists two.
    desktop.ScheduleNotifications({one, one});
    // Opens and parses the file anew on each call, so each check sees what is on disk then. A
    // missing or broken file makes parse throw and fails the test.
    const auto read = [&] {
        std::ifstream in(desktop.File());
        return nlohmann::json::parse(in);
    };
    ASSERT_EQ(read().at("notifications").size(), 2u);
    EXPECT_EQ(read()["notifications"][0]["id"], 403);
    EXPECT_EQ(read()["notifications"][0]["time"], "2027-03-04T10:00:00");
    EXPECT_EQ(read()["notifications"][0]["title"], "Come back");
    desktop.ClearNotifications();
    // The file remains valid JSON with an empty list; it is not deleted.
    EXPECT_TRUE(read().at("notifications").empty());
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file stays behind";
    std::filesystem::remove_all(folder);

    std::vector<int> clicks;
    const auto connection2 = desktop.NotificationClicked.Add([&clicks](int id) { clicks.push_back(id); });
    Loom::Application::SetLaunchNotification(403);
    desktop.Initialize();
    EXPECT_TRUE(clicks.empty()) << "reported once the application has started";
    Run(2);
    // With no launch notification set, a second Initialize must report nothing, so the list below
    // still holds the single 403.
    Loom::Application::SetLaunchNotification(std::nullopt);
    desktop.Initialize();
    Run(3);
    EXPECT_EQ(clicks, (std::vector<int>{403}));
}

} // namespace

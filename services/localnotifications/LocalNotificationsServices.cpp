/*
 * Plays the part of a device's notification service by keeping the plan in a JSON file. Clearing
 * and scheduling both end in one write that replaces the whole file, so clearing leaves an empty
 * list rather than no file. In the other direction, a notification id given at launch is passed to
 * the click listeners one frame later.
 */
#include "services/localnotifications/LocalNotificationsServices.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"
#include "framework/runtime/RoutineManager.h"

#include <ctime>
#include <fstream>
#include <unistd.h>

namespace Loomkit::LocalNotifications {

namespace {

std::string LocalIso8601(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format yields 19 characters for a four-digit year, plus the terminator, so 32 bytes
    // leave room. The text is local time and carries no offset from UTC.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

DesktopLocalNotificationsService::DesktopLocalNotificationsService(std::filesystem::path folder)
    : folder(std::move(folder)) {}

std::filesystem::path DesktopLocalNotificationsService::File() const {
    // An empty folder means the run's data folder, looked up at each call rather than fixed at
    // construction.
    return (folder.empty() ? Loom::RunFolders::Data() : folder) / FILE_NAME;
}

void DesktopLocalNotificationsService::Initialize() {
    // Like a platform's notification service, the click arrives once the application has started (the
    // next frame), when everything that reports it, analytics included, is in place.
    if (const std::optional<int> clicked = Loom::Application::LaunchNotification())
        report = Runtime::RoutineManager::StartRoutine(Report(*clicked));
}

DesktopLocalNotificationsService::~DesktopLocalNotificationsService() {
    // Report uses this service after its wait, so a report still pending must end with it.
    report.Stop();
}

Loom::Routine DesktopLocalNotificationsService::Report(std::int32_t generalID) {
    co_await Loom::NextFrame();
    NotificationClicked.Dispatch(generalID);
}

void DesktopLocalNotificationsService::ClearNotifications() {
    Write({});
}

void DesktopLocalNotificationsService::ScheduleNotifications(const std::vector<LocalNotificationData>& notifications) {
    Write(notifications);
}

nlohmann::ordered_json
DesktopLocalNotificationsService::PlanJson(const std::vector<LocalNotificationData>& notifications) {
    // Made an array explicitly, so an empty plan is written as [] and not as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const LocalNotificationData& notification : notifications)
        list.push_back({{"id", notification.generalNotificationID},
                        {"time", LocalIso8601(notification.notificationTime)},
                        {"title", notification.title},
                        {"text", notification.text}});
    return {{"notifications", std::move(list)}};
}

void DesktopLocalNotificationsService::Write(const std::vector<LocalNotificationData>& notifications) const {
    const std::filesystem::path target = File();
    if (target.parent_path().empty())
        return; // no data folder in this run (a tool, a test without one)
    // The temporary file lies beside the target so that the rename stays within one file system,
    // and the process id keeps two running programs from writing to the same one.
    const std::filesystem::path temporary =
        target.parent_path() / ("." + std::string(FILE_NAME) + ".tmp-" + std::to_string(static_cast<long>(::getpid())));
    std::error_code error;
    // The error is not tested here: if the folder cannot be made, the stream below fails to open
    // and its check reports that.
    std::filesystem::create_directories(target.parent_path(), error);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << PlanJson(notifications).dump(2) << '\n';
        // Flushed so that a failed write, such as on a full disk, shows in the stream's state
        // before it is tested.
        out.flush();
        if (!out) {
            std::filesystem::remove(temporary, error);
            Loom::Log::Warning("[LocalNotifications] Cannot write " + target.string());
            return;
        }
    }
    // The end of the block has closed the stream, so the content is complete. The rename replaces
    // the target in one step, and a reader finds either the old plan or the new one, not half of
    // one.
    std::filesystem::rename(temporary, target, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        Loom::Log::Warning("[LocalNotifications] Cannot write " + target.string() + ": " + error.message());
    }
}

} // namespace Loomkit::LocalNotifications

#pragma once

#include "engine/routine/Routine.h"
#include "services/localnotifications/ILocalNotificationsService.h"

#include <filesystem>
#include <nlohmann/json.hpp>

namespace Loomkit::LocalNotifications {

// A service that takes the plan and does nothing with it, and never reports a click.
class NullLocalNotificationsService : public ILocalNotificationsService {
public:
    void Initialize() override {}
    void ClearNotifications() override {}
    void ScheduleNotifications(const std::vector<LocalNotificationData>&) override {}
};

// The desktop's notifications: the current plan is written to notifications.json in the data folder on
// every change (a temporary file renamed over the old one, so a reader never sees half a plan), for a
// desktop notifier to pick up; the notification the program was started from (--notification-click) is
// reported once, in the frame after the service starts.
class DesktopLocalNotificationsService : public ILocalNotificationsService {
public:
    static constexpr const char* FILE_NAME = "notifications.json";

    // `folder` empty: the run's data folder.
    explicit DesktopLocalNotificationsService(std::filesystem::path folder = {});
    ~DesktopLocalNotificationsService() override;

    void Initialize() override;
    void ClearNotifications() override;
    void ScheduleNotifications(const std::vector<LocalNotificationData>& notifications) override;

    // The plan as written: {"notifications": [{"id", "time" (local ISO-8601), "title", "text"}, ...]}.
    static nlohmann::ordered_json PlanJson(const std::vector<LocalNotificationData>& notifications);
    std::filesystem::path File() const;

private:
    void Write(const std::vector<LocalNotificationData>& notifications) const;
    Loom::Routine Report(std::int32_t generalID);

    Loom::RoutineHandle report;

    std::filesystem::path folder;
};

} // namespace Loomkit::LocalNotifications

#pragma once

#include "framework/config/AbstractConfig.h"
#include "framework/context/LoomSignal.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Loomkit::LocalNotifications {

// One entry of the reminders' pool: its id and the localization keys of its title and text.
struct LocalNotificationConfigData {
    std::int32_t id = 0;
    std::string title;
    std::string text;

    template <typename Fields> void VisitFields(Fields& fields) { fields("id", id)("title", title)("text", text); }
};

// The pool of reminder texts.
class LocalNotificationsDataConfig : public Config::JsonConfig<LocalNotificationsDataConfig> {
public:
    std::vector<LocalNotificationConfigData> notifications;

    // The pool in a random order (each entry once), drawn from the shared random source.
    std::vector<LocalNotificationConfigData> GetRandomedNotificationList() const;

    template <typename Fields> void VisitFields(Fields& fields) { fields("notifications", notifications); }
};

// When reminders are planned: one for each entry of notificationDays (days from now, each below 100), with
// the dynamic schedule keeping them inside the hours [dynamicScheduleHourMin, dynamicScheduleHourMax).
class LocalNotificationsConfig : public Config::JsonConfig<LocalNotificationsConfig> {
public:
    bool enabled = true;
    std::vector<std::int32_t> notificationDays;
    bool dynamicSchedule = false;
    std::int32_t dynamicScheduleHourMin = 10;
    std::int32_t dynamicScheduleHourMax = 20;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("enabled", enabled)("notificationDays", notificationDays)("dynamicSchedule", dynamicSchedule)(
            "dynamicScheduleHourMin", dynamicScheduleHourMin)("dynamicScheduleHourMax", dynamicScheduleHourMax);
    }
};

// Which notification the game was opened from: the pool entry's id and the day it was planned for. Made
// whole by the model and only read after that.
struct NotificationClickedData {
    std::int32_t id = 0;
    std::int32_t time = 0;
};

class NotificationClickedSignal : public Context::LoomSignal<NotificationClickedData> {};

} // namespace Loomkit::LocalNotifications

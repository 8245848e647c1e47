/*
 * Works out when a reminder is due: a given time moved on by whole days and, on request, held to a
 * window of local hours. The shorter overload only supplies the wall clock's time, so the longer
 * one can be given a fixed `now`.
 */
#include "services/localnotifications/LocalNotificationsUtils.h"

#include "engine/app/WallClock.h"

#include <ctime>

namespace Loomkit::LocalNotifications {

LocalNotificationsUtils::TimePoint LocalNotificationsUtils::GetNotificationTime(bool dynamicSchedule,
                                                                                std::int32_t hourMin,
                                                                                std::int32_t hourMax,
                                                                                std::int32_t daysToSchedule) {
    return GetNotificationTime(dynamicSchedule, hourMin, hourMax, daysToSchedule, Loom::WallClock::Now());
}

LocalNotificationsUtils::TimePoint
LocalNotificationsUtils::GetNotificationTime(bool dynamicSchedule, std::int32_t hourMin, std::int32_t hourMax,
                                             std::int32_t daysToSchedule, TimePoint now) {
    const TimePoint time = now + std::chrono::hours(24) * daysToSchedule;
    if (!dynamicSchedule)
        return time;
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    if (local.tm_hour >= hourMin && local.tm_hour < hourMax)
        return time;
    // With hours 9 and 21, 07:40 becomes 09:00 and 22:15 goes back to 21:00 of the same day, not
    // on to the next morning.
    local.tm_hour = local.tm_hour < hourMin ? hourMin : hourMax;
    local.tm_min = 0;
    local.tm_sec = 0;
    // Lets mktime decide whether summer time applies at the new hour, which may differ from the
    // old hour on a changeover day.
    local.tm_isdst = -1;
    return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

} // namespace Loomkit::LocalNotifications

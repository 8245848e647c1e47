#pragma once

#include <chrono>
#include <cstdint>

namespace Loomkit::LocalNotifications {

// The arithmetic of planned reminders: general ids and the time each is shown.
class LocalNotificationsUtils {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // Days planned ahead must stay below this, so that a general id keeps them apart.
    static constexpr std::int32_t MAX_DAYS = 100;

    static std::int32_t AssembleGeneralNotificationID(std::int32_t notificationID, std::int32_t notificationTime) {
        return notificationID * MAX_DAYS + notificationTime;
    }
    static std::int32_t GetNotificationIDFromGeneralNotificationID(std::int32_t generalID) {
        return generalID / MAX_DAYS;
    }
    static std::int32_t GetNotificationTimeFromGeneralNotificationID(std::int32_t generalID) {
        return generalID % MAX_DAYS;
    }

    // `daysToSchedule` days after `now` (the game's clock when not given); with the dynamic schedule an
    // hour before `hourMin` moves to hourMin:00 of that day and one at or after `hourMax` to hourMax:00.
    static TimePoint GetNotificationTime(bool dynamicSchedule, std::int32_t hourMin, std::int32_t hourMax,
                                         std::int32_t daysToSchedule);
    static TimePoint GetNotificationTime(bool dynamicSchedule, std::int32_t hourMin, std::int32_t hourMax,
                                         std::int32_t daysToSchedule, TimePoint now);
};

} // namespace Loomkit::LocalNotifications

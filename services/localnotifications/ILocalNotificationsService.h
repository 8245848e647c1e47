#pragma once

#include "engine/base/CallbackList.h"
#include "services/localnotifications/LocalNotificationData.h"

#include <cstdint>
#include <vector>

// The device's notification service: it clears the game's planned notifications, plans a new list, and
// reports the general id of a notification the player opened the game from.
class ILocalNotificationsService {
public:
    virtual ~ILocalNotificationsService() = default;
    virtual void Initialize() = 0;
    virtual void ClearNotifications() = 0;
    virtual void ScheduleNotifications(const std::vector<LocalNotificationData>& notifications) = 0;
    Loom::CallbackList<std::int32_t> NotificationClicked;
};

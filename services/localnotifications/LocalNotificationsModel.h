#pragma once

#include "engine/base/CallbackList.h"
#include "framework/config/ConfigChangedSignal.h"
#include "framework/context/Injector.h"
#include "framework/context/LoomSignal.h"
#include "framework/localization/LocalizationModel.h"
#include "services/localnotifications/ILocalNotificationsService.h"
#include "services/localnotifications/LocalNotificationsConfig.h"

#include <vector>

namespace Loomkit::LocalNotifications {

// Plans the reminders: at start, whenever the game regains focus and whenever the configuration changes,
// the service's plan is cleared and, while reminders are enabled, planned anew for the configured days
// with titles and texts from a shuffled pool. A notification the player opened the game from is announced.
class LocalNotificationsModel {
public:
    ILocalNotificationsService* service = nullptr;
    LocalNotificationsConfig* config = nullptr;
    LocalNotificationsDataConfig* dataConfig = nullptr;
    Localization::LocalizationModel* localizationModel = nullptr;
    NotificationClickedSignal* notificationClicked = nullptr;
    Config::ConfigChangedSignal* configChanged = nullptr;
    bool callbacksAttached = false;

    void Inject(Context::Injector& inject) {
        inject(service)(config)(dataConfig)(localizationModel)(notificationClicked)(configChanged);
    }

    LocalNotificationsModel() = default;
    LocalNotificationsModel(const LocalNotificationsModel&) = delete;
    LocalNotificationsModel& operator=(const LocalNotificationsModel&) = delete;

    void Initialize();
    // The plan for now: one notification per configured day, pool entries taken in shuffled order
    // (wrapping when there are more days than entries). Handed to the service.
    void ScheduleNotifications();
    // Clears the service's plan, then plans anew while enabled.
    void Refresh();
    void OnNotificationClicked(std::int32_t generalID);

private:
    Context::SignalConnection configConnection;
    Loom::Connection focusHandle;
    Loom::Connection clickHandle;
};

} // namespace Loomkit::LocalNotifications

/*
 * Turns the configured days and the pool of texts into a list for the device's service, and a
 * clicked notification's general id back into its entry and day. Each refresh replaces the whole
 * plan: clear, shuffle, build, hand over. Because days count from the present, a refresh on
 * regained focus moves the reminders along with the player's latest visit.
 */
#include "services/localnotifications/LocalNotificationsModel.h"

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "framework/localization/LocalizationModel.h"
#include "framework/runtime/ApplicationFocusManager.h"
#include "services/localnotifications/LocalNotificationsUtils.h"

namespace Loomkit::LocalNotifications {

std::vector<LocalNotificationConfigData> LocalNotificationsDataConfig::GetRandomedNotificationList() const {
    std::vector<LocalNotificationConfigData> pool = notifications;
    std::vector<LocalNotificationConfigData> shuffled;
    shuffled.reserve(pool.size());
    // Each draw removes its entry from the working copy, so none is taken twice and the loop ends
    // after as many rounds as the pool has entries. An empty pool gives an empty list.
    while (!pool.empty()) {
        const auto index = static_cast<std::size_t>(Loom::Random::Range(0, static_cast<std::int32_t>(pool.size())));
        shuffled.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    return shuffled;
}

void LocalNotificationsModel::Initialize() {
    if (configChanged != nullptr)
        configConnection = Context::SignalConnection(*configChanged, [this] { Refresh(); });
    focusHandle = Runtime::ApplicationFocusManager::ApplicationFocusChanged().Add([this](bool focused) {
        if (focused)
            Refresh();
    });
    // Attached before the service starts, so a click reported during its start is not missed.
    clickHandle =
        service->NotificationClicked.Add([this](std::int32_t generalID) { OnNotificationClicked(generalID); });
    callbacksAttached = true;
    service->Initialize();
    Refresh();
}

void LocalNotificationsModel::Refresh() {
    // Cleared even while reminders are disabled, so switching them off in the configuration also
    // removes what was planned before.
    service->ClearNotifications();
    if (config->enabled)
        ScheduleNotifications();
}

void LocalNotificationsModel::ScheduleNotifications() {
    const std::vector<std::int32_t> days = config->notificationDays;
    const std::vector<LocalNotificationConfigData> pool = dataConfig->GetRandomedNotificationList();
    std::vector<LocalNotificationData> plan;
    // Checked before the loop because the remainder by pool.size() below would divide by zero.
    // After a Refresh the plan then stays cleared.
    if (!days.empty() && pool.empty()) {
        Loom::Log::Warning("[LocalNotifications] Days are planned but the pool of texts is empty; nothing is planned");
        return;
    }
    for (std::size_t i = 0; i < days.size(); ++i) {
        // A general id keeps the day in its last two digits.
        if (days[i] < 0 || days[i] >= LocalNotificationsUtils::MAX_DAYS) {
            Loom::Log::Warning("[LocalNotifications] Day " + std::to_string(days[i]) +
                               " is outside 0 to 99 and is not planned");
            continue;
        }
        // The position in the list of days picks the text: with 2 entries, positions 0, 1 and 2
        // take entries 0, 1 and 0. A skipped day still uses up its position.
        const LocalNotificationConfigData& entry = pool[i % pool.size()];
        LocalNotificationData notification;
        notification.notificationTime = LocalNotificationsUtils::GetNotificationTime(
            config->dynamicSchedule, config->dynamicScheduleHourMin, config->dynamicScheduleHourMax, days[i]);
        // Entry 7 on day 3 becomes 703, which OnNotificationClicked splits into 7 and 3 again.
        notification.generalNotificationID = LocalNotificationsUtils::AssembleGeneralNotificationID(entry.id, days[i]);
        notification.title = localizationModel != nullptr ? localizationModel->GetString(entry.title) : entry.title;
        notification.text = localizationModel != nullptr ? localizationModel->GetString(entry.text) : entry.text;
        plan.push_back(std::move(notification));
    }
    service->ScheduleNotifications(plan);
}

void LocalNotificationsModel::OnNotificationClicked(std::int32_t generalID) {
    notificationClicked->Dispatch(
        NotificationClickedData{LocalNotificationsUtils::GetNotificationIDFromGeneralNotificationID(generalID),
                                LocalNotificationsUtils::GetNotificationTimeFromGeneralNotificationID(generalID)});
}

} // namespace Loomkit::LocalNotifications

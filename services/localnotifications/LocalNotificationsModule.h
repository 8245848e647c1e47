#pragma once

#include "framework/config/ConfigClasses.h"
#include "framework/context/ContextModule.h"

namespace Loomkit::LocalNotifications {

// Reminder notifications: their two configuration classes, the click signal, the desktop's service
// (notifications.json) and the model that plans them.
class LocalNotificationsModule : public Context::ContextModule {
public:
    // The configuration classes this module reads (the content check registers them too).
    static void RegisterConfigClasses(Config::ConfigClasses& classes);
    void MapBindings() override;
    void Initialize() override;
};

} // namespace Loomkit::LocalNotifications

/*
 * Registers the reminders' configuration classes, binds the signal, the service and the model as
 * singletons, and then starts the model.
 */
#include "services/localnotifications/LocalNotificationsModule.h"

#include "framework/config/ConfigClasses.h"
#include "services/localnotifications/LocalNotificationsModel.h"
#include "services/localnotifications/LocalNotificationsServices.h"

namespace Loomkit::LocalNotifications {

void LocalNotificationsModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<LocalNotificationsConfig>("LocalNotificationsConfig");
    classes.Register<LocalNotificationsDataConfig>("LocalNotificationsDataConfig");
}

void LocalNotificationsModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
    injectionBinder->BindSingleton<NotificationClickedSignal>();
    // The model asks for the interface, so this binding decides which service it is given.
    injectionBinder->BindSingleton<ILocalNotificationsService, DesktopLocalNotificationsService>();
    injectionBinder->BindSingleton<LocalNotificationsModel>();
}

void LocalNotificationsModule::Initialize() {
    // The bindings above must be in place by now, since the model depends on the signal and the
    // service.
    GetInstance<LocalNotificationsModel>().Initialize();
}

} // namespace Loomkit::LocalNotifications

#pragma once

#include "framework/tabs/TabModel.h"
#include "services/analytics/AnalyticsCommands.h"
#include "services/localnotifications/LocalNotificationsConfig.h"

#include <string>

namespace Loomkit::Analytics {

// "BackToGameShow" with the tab the prompt shows over.
class BackToGameAnalyticsCommand : public AnalyticsCommand {
public:
    Tabs::TabModel* tabModel = nullptr;
    void Inject(Context::Injector& inject) override {
        AnalyticsCommand::Inject(inject);
        inject(tabModel);
    }
    void Execute() override;
};

// "DeepLinkInit" with the settled install origin, which also becomes the user property "UA_Source".
class DeepLinkInitializedAnalyticsCommand : public AnalyticsCommand {
public:
    std::string installOrigin;
    void Inject(Context::Injector& inject) override {
        inject(installOrigin);
        AnalyticsCommand::Inject(inject);
    }
    void Execute() override;
};

// "DeepLinkCLick" (the name as stored analytics have always spelt it) with a reported link's origin.
class DeepLinkCallbackAnalyticsCommand : public AnalyticsCommand {
public:
    std::string origin;
    void Inject(Context::Injector& inject) override {
        inject(origin);
        AnalyticsCommand::Inject(inject);
    }
    void Execute() override;
};

// "NotificationClick" with the pool entry and the day of the notification the game was opened from.
class NotificationClickedAnalyticsEvent : public AnalyticsCommand {
public:
    LocalNotifications::NotificationClickedData data;
    void Inject(Context::Injector& inject) override {
        inject(data);
        AnalyticsCommand::Inject(inject);
    }
    void Execute() override;
};

} // namespace Loomkit::Analytics

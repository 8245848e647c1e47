#pragma once

#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/IAnalyticsService.h"

#include <memory>
#include <vector>

namespace Loomkit::Analytics {

// The application's one analytics service as features see it: every event is logged locally,
// then passed to each registered service that the event does not leave out, in registration order.
class AnalyticsModel : public IAnalyticsService {
public:
    // The model keeps the services it passes events to.
    void AddService(std::unique_ptr<IAnalyticsService> service);
    const std::vector<std::unique_ptr<IAnalyticsService>>& Services() const { return services; }

    void LogEvent(const AnalyticsEvent& e) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    std::string ServiceID() const override { return std::string(); }

private:
    std::vector<std::unique_ptr<IAnalyticsService>> services;
};

} // namespace Loomkit::Analytics

#pragma once

#include <string>

namespace Loomkit::Analytics {

class AnalyticsEvent;

// A place that analytics events go to. Services are told apart by their id, which events name to
// leave a service out.
class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual void LogEvent(const AnalyticsEvent& e) = 0;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual std::string ServiceID() const = 0;
};

} // namespace Loomkit::Analytics

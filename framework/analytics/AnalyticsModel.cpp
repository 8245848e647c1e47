/*
 * Passes events and user properties on to the services it owns, in the order they were added. The
 * log line comes before the exclusion check, so an event that leaves out every service is still
 * logged.
 */
#include "framework/analytics/AnalyticsModel.h"

#include "engine/base/Log.h"

#include <stdexcept>

namespace Loomkit::Analytics {

void AnalyticsModel::AddService(std::unique_ptr<IAnalyticsService> service) {
    // Refused here because the loops below dereference each entry without a check.
    if (!service)
        throw std::invalid_argument("AnalyticsModel::AddService: null service");
    services.push_back(std::move(service));
}

void AnalyticsModel::LogEvent(const AnalyticsEvent& e) {
    std::string text;
    for (const auto& [name, value] : e.parameters)
        text += name + "=" + AnalyticsEvent::Text(value) + "\n";
    Loom::Log::Info("[Analytics] Logging analytics event: " + e.eventName + "\n" + text);
    for (const auto& service : services)
        if (!e.IsExcluded(service->ServiceID()))
            service->LogEvent(e);
}

void AnalyticsModel::SetUserProperty(const std::string& name, const std::string& value) {
    // Exclusions belong to events, so a property goes to every service.
    for (const auto& service : services)
        service->SetUserProperty(name, value);
}

} // namespace Loomkit::Analytics

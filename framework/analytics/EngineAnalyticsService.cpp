#include "framework/analytics/EngineAnalyticsService.h"

#include "engine/app/PlatformAnalytics.h"
#include "engine/base/Log.h"
#include "framework/analytics/AnalyticsEvent.h"

#include <algorithm>

namespace Loomkit::Analytics {

void EngineAnalyticsService::LogEvent(const AnalyticsEvent& e) {
    // The properties go to the platform with the event; the caller's event stays as it was, so
    // logging it again (or to a later service) does not add them twice. A parameter of the event
    // named like a property keeps the event's value.
    Loom::AnalyticsParameters parameters = e.parameters;
    for (const EngineUserProperty& property : save.properties)
        parameters.Insert(property.name, property.value);
    const Loom::AnalyticsResult result = Loom::PlatformAnalytics::CustomEvent(e.eventName, parameters);
    if (result == Loom::AnalyticsResult::Ok)
        return;
    // Switched off on purpose (--no-analytics): said once, with the first event, not for every one.
    if (result == Loom::AnalyticsResult::AnalyticsDisabled) {
        if (!toldDisabled)
            Loom::Log::Warning("[Analytics] The built-in analytics are switched off (AnalyticsDisabled): " +
                               e.eventName + " and the events after it are not written");
        toldDisabled = true;
        return;
    }
    Loom::Log::Warning("[Analytics] The built-in analytics did not take the event " + e.eventName + ": " +
                       Loom::ToString(result));
}

void EngineAnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    const bool known = std::any_of(save.properties.begin(), save.properties.end(),
                                   [&](const EngineUserProperty& property) { return property.name == name; });
    if (known)
        return;
    save.properties.push_back({name, value});
    Save();
}

} // namespace Loomkit::Analytics

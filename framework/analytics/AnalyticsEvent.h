#pragma once

#include "engine/app/PlatformAnalytics.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Loomkit::Analytics {

// One analytics event: a name, typed parameters in the order they were added, and the ids of
// the services it must not reach. Built in one chained expression:
//
//     analyticsService->LogEvent(AnalyticsEvent::Standard("GameEnd").Parameter("stars", 3));
class AnalyticsEvent {
public:
    using Value = Loom::AnalyticsValue;

    static constexpr std::size_t PARAMETER_CAPACITY = 10;

    explicit AnalyticsEvent(std::string eventName);
    static AnalyticsEvent Create(std::string eventName) { return AnalyticsEvent(std::move(eventName)); }
    // An event that starts, as every event of the game does, with "version" (the application's
    // version) and "date" (today's local date in the short form of the device, "12/24/26").
    static AnalyticsEvent Standard(std::string eventName);

    // Adds a parameter; a name given twice is a caller error (std::invalid_argument).
    AnalyticsEvent& Parameter(const std::string& name, bool value) { return Add(name, value); }
    AnalyticsEvent& Parameter(const std::string& name, std::int32_t value) { return Add(name, value); }
    AnalyticsEvent& Parameter(const std::string& name, float value) { return Add(name, value); }
    AnalyticsEvent& Parameter(const std::string& name, std::string value) { return Add(name, std::move(value)); }
    AnalyticsEvent& Parameter(const std::string& name, const char* value) { return Add(name, std::string(value)); }
    // Leaves the service with this id out.
    AnalyticsEvent& DontLogTo(std::string serviceID);

    bool IsExcluded(const std::string& serviceID) const;

    const std::string eventName;
    Loom::AnalyticsParameters parameters;
    std::vector<std::string> excludedServices;

    // The text of a value as the local log writes it: strings as they are, floats in their
    // shortest form (42.5), bools as true and false.
    static std::string Text(const Value& value);
    // Today's local date in the device's short form.
    static std::string ShortDate();

private:
    AnalyticsEvent& Add(const std::string& name, Value value);
};

} // namespace Loomkit::Analytics

/*
 * Builds an event through chained calls that each return the same event. Parameters of every type
 * end up in Add, while DontLogTo collects the service ids that AnalyticsModel later checks with
 * IsExcluded before it passes the event on.
 */
#include "framework/analytics/AnalyticsEvent.h"

#include "engine/app/Application.h"
#include "engine/app/WallClock.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace Loomkit::Analytics {

AnalyticsEvent::AnalyticsEvent(std::string eventName) : eventName(std::move(eventName)) {
    parameters.reserve(PARAMETER_CAPACITY);
}

AnalyticsEvent AnalyticsEvent::Standard(std::string eventName) {
    AnalyticsEvent event(std::move(eventName));
    // These take both names, so a caller that adds "version" or "date" to a standard event gets
    // the exception from Add.
    event.Parameter("version", std::string(Loom::Application::Version())).Parameter("date", ShortDate());
    return event;
}

AnalyticsEvent& AnalyticsEvent::Add(const std::string& name, Value value) {
    // Insert returns false when the name is already present.
    if (!parameters.Insert(name, std::move(value)))
        throw std::invalid_argument("AnalyticsEvent " + eventName + ": parameter \"" + name + "\" is added twice");
    return *this;
}

AnalyticsEvent& AnalyticsEvent::DontLogTo(std::string serviceID) {
    excludedServices.push_back(std::move(serviceID));
    return *this;
}

bool AnalyticsEvent::IsExcluded(const std::string& serviceID) const {
    return std::find(excludedServices.begin(), excludedServices.end(), serviceID) != excludedServices.end();
}

std::string AnalyticsEvent::Text(const Value& value) {
    struct Visitor {
        std::string operator()(const std::string& text) const { return text; }
        std::string operator()(std::int32_t number) const { return std::to_string(number); }
        std::string operator()(float number) const {
            char text[32];
            // to_chars writes no terminating zero, so the returned pointer marks the end of the
            // text. It gives the shortest digits that read back as the same float: 42.5 becomes
            // "42.5", where std::to_string would give "42.500000".
            return std::string(text, std::to_chars(text, text + sizeof text, number).ptr);
        }
        std::string operator()(bool flag) const { return flag ? "true" : "false"; }
    };
    return std::visit(Visitor{}, value);
}

std::string AnalyticsEvent::ShortDate() {
    return Loom::WallClock::ShortLocalDate();
}

} // namespace Loomkit::Analytics

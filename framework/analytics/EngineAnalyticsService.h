#pragma once

#include "framework/analytics/IAnalyticsService.h"
#include "framework/prefs/JSONSave.h"

#include <string>
#include <vector>

namespace Loomkit::Analytics {

struct EngineUserProperty {
    std::string name;
    std::string value;
    template <typename Fields> void VisitFields(Fields& fields) { fields("name", name)("value", value); }
};

// The user properties the built-in service adds to every event it sends.
struct EngineUserProperties {
    std::vector<EngineUserProperty> properties;
    template <typename Fields> void VisitFields(Fields& fields) { fields("properties", properties); }
};

// The platform's built-in analytics (analytics.jsonl in the data folder) as an analytics service.
// Every event it sends carries the stored user properties as further string parameters; a
// property keeps the first value it was set to. A refusal of the platform is logged as a
// warning naming it and goes no further; analytics switched off are said once.
class EngineAnalyticsService : public IAnalyticsService, public Utils::Structures::JSONSave<EngineUserProperties> {
public:
    static constexpr const char* SERVICE_ID = "engine";
    static constexpr const char* SAVE_KEY = "Analytics.EngineUserProperties";

    EngineAnalyticsService() : JSONSave(SAVE_KEY) {}
    explicit EngineAnalyticsService(Loom::KeyValueStore& store) : JSONSave(SAVE_KEY, store) {}

    void LogEvent(const AnalyticsEvent& e) override;
    void SetUserProperty(const std::string& name, const std::string& value) override;
    std::string ServiceID() const override { return SERVICE_ID; }

private:
    bool toldDisabled = false;
};

} // namespace Loomkit::Analytics

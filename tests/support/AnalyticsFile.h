#pragma once

// The analytics events a run of the program wrote to analytics.jsonl in its data folder.
#include "tests/support/ProgramRun.h"

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace LoomTest {

// The events in the order they were written (parameters in their order), all of them or only those named `name`.
inline std::vector<nlohmann::ordered_json> AnalyticsEvents(const std::filesystem::path& dataFolder,
                                                           const std::string& name = "") {
    std::vector<nlohmann::ordered_json> events;
    std::istringstream lines(Slurp(dataFolder / "analytics.jsonl"));
    for (std::string line; std::getline(lines, line);)
        if (auto event = nlohmann::ordered_json::parse(line); name.empty() || event.at("event") == name)
            events.push_back(std::move(event));
    return events;
}

} // namespace LoomTest

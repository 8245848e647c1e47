#pragma once

// Reading what `loom --dump-ui` wrote: every visible element of the dump by its name path.
#include "tests/support/ProgramRun.h"

#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace LoomTest {

inline std::map<std::string, nlohmann::json> DumpElements(const std::string& file) {
    std::map<std::string, nlohmann::json> found;
    const auto walk = [&](const auto& self, const nlohmann::json& node) -> void {
        found[node["path"].get<std::string>()] = node;
        for (const auto& child : node.value("children", nlohmann::json::array()))
            self(self, child);
    };
    const nlohmann::json dump = nlohmann::json::parse(Slurp(file));
    for (const auto& canvas : dump["canvases"])
        walk(walk, canvas);
    return found;
}

} // namespace LoomTest

#pragma once

#include "generation/LevelGeneratorParameters.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

// A parameter file that cannot be used: the message names the file and the JSON path of the
// offending value, e.g. "generator.json: $.parameterSets[2].maxColors: missing field".
class GeneratorParametersError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads and writes the generator's parameter sets:
// {"parameterSets": [{"id": 0, "description": "...", "minXSize": 5, ...}, ...]}.
// Every field of a set is required ("description" is optional and only for people); unknown
// fields, wrong types and ranges the generator cannot use are refused.
class LevelGeneratorParametersJson {
public:
    // Board sizes the generator accepts, per side.
    static constexpr std::int32_t kMinBoardSize = 2;
    static constexpr std::int32_t kMaxBoardSize = 32;
    // The largest weight of a cell kind (the shipped sets use at most 1).
    static constexpr float kMaxPriority = 1e6f;
    // The shipped file is a few KiB.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    static std::vector<LevelGeneratorParameters> FromJson(const nlohmann::ordered_json& json,
                                                          const std::string& sourceName);
    static std::vector<LevelGeneratorParameters> Parse(const std::string& text, const std::string& sourceName);
    static std::vector<LevelGeneratorParameters> ReadFile(const std::filesystem::path& path);
    static nlohmann::ordered_json ToJson(const std::vector<LevelGeneratorParameters>& sets);
    // Throws GeneratorParametersError "<sourceName>: <path>: <problem>" when the set is unusable.
    static void Check(const LevelGeneratorParameters& set, const std::string& sourceName, const std::string& path);
};

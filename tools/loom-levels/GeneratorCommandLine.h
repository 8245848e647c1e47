#pragma once

#include "core/LevelModel.h"
#include "generation/LevelGeneratorParameters.h"
#include "tools/loom-levels/Commands.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// Command-line pieces shared by the generator's subcommands (generate, prebaked, bench).
namespace LoomLevels {

// "--name value" or "--name=value" options, and "--name" flags that take no value. Parse reports
// an unknown or repeated option, an option without a value or a flag given one.
class GeneratorOptions {
public:
    GeneratorOptions(std::string command, std::vector<std::string> known, std::vector<std::string> flags = {})
        : command(std::move(command)), known(std::move(known)), flags(std::move(flags)) {}

    // Returns an exit code to stop with (after printing the problem), or nothing.
    std::optional<int> Parse(const Arguments& args);
    // The common start of a generator command: prints `help` for --help, parses the options and
    // reads the --params file into `sets`. Returns the exit code to stop with, or nothing.
    std::optional<int> Start(const Arguments& args, const char* help, std::vector<LevelGeneratorParameters>& sets);
    bool Has(const std::string& name) const { return values.contains(name); }
    const std::string& Text(const std::string& name) const { return values.at(name); }
    // The option as an integer within [min, max]; on a missing or bad value prints the problem
    // and returns nothing.
    std::optional<std::int64_t> Integer(const std::string& name, std::int64_t min, std::int64_t max) const;
    std::optional<std::int64_t> Integer(const std::string& name, std::int64_t min, std::int64_t max,
                                        std::int64_t fallback) const;
    // Reads the --params file; prints the reader's message and returns nothing when it fails.
    std::optional<std::vector<LevelGeneratorParameters>> ReadParameters() const;

    const std::string command;

private:
    std::vector<std::string> known;
    std::vector<std::string> flags;
    std::map<std::string, std::string> values;
};

// The record line of an accepted level: the level record plus "seed" and "parametersID".
std::string GeneratedLevelLine(const LevelModel& level, std::int32_t seed, std::int32_t parametersID);
// The same level drawn as a text board.
std::string GeneratedLevelText(const LevelModel& level, std::int32_t seed, std::int32_t parametersID,
                               const std::string& title);

} // namespace LoomLevels

/*
 * Generates levels for a run of consecutive level numbers with one parameter set and prints them
 * as JSON lines or text boards. RunGenerate checks the options before the first search, then asks
 * one driver for each level number in turn. A number that yields no level is reported on standard
 * error and changes the exit code, but does not end the run.
 */
#include "engine/base/Log.h"
#include "generation/LevelGenerationDriver.h"
#include "tools/loom-levels/BoardText.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"

#include <iostream>
#include <limits>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels generate --params FILE --set ID --level N [--count K] [--format json|text]\n\n"
    "Runs the generator's seed search for the level numbers N to N+K-1 (K defaults to 1) with the\n"
    "parameter set ID of FILE (an unknown ID uses the file's first set) and prints every accepted\n"
    "level: as one JSON record per line (the level record plus \"seed\" and \"parametersID\"; the\n"
    "default), or as text boards. A level number whose seeds are all refused prints the search's\n"
    "error line for it on standard error, and the command goes on with the next one.\n\n"
    "Exit codes: 0 every level number gave a level, 1 some level number gave none,\n"
    "2 the command line or the parameter file is wrong.\n";
} // namespace

int RunGenerate(const Arguments& args) {
    GeneratorOptions options("generate", {"params", "set", "level", "count", "format"});
    std::vector<LevelGeneratorParameters> sets;
    if (auto stop = options.Start(args, kHelp, sets))
        return *stop;
    const auto setID = options.Integer("set", 0, 255);
    const auto level = options.Integer("level", 0, std::numeric_limits<std::int32_t>::max());
    // Both values are read before the test so that both problems are reported, and the limit for
    // count below needs a valid level.
    if (!setID || !level)
        return kExitUnreadable;
    // The upper limit keeps the last level number, level + count - 1, within 32 bits: level
    // 2147483647 allows only a count of 1.
    const auto count = options.Integer("count", 1, std::numeric_limits<std::int32_t>::max() - *level + 1, 1);
    if (!count)
        return kExitUnreadable;
    const std::string format = options.Has("format") ? options.Text("format") : "json";
    if (format != "json" && format != "text")
        return UsageError("generate", "--format expects json or text, got '" + format + "'");

    LevelGenerationDriver driver(sets);
    int exitCode = kExitOk;
    bool printedBoard = false;
    for (std::int64_t i = 0; i < *count; ++i) {
        // The sum is formed in 64 bits, and the limit on count makes the narrowing lossless.
        const auto levelNumber = static_cast<std::int32_t>(*level + i);
        std::optional<GeneratedLevel> found;
        {
            // The search's progress lines and the replay's refusals are not the tool's output.
            Loom::Log::Capture quiet;
            found = driver.GenerateLevelNow(levelNumber, static_cast<std::int32_t>(*setID));
        }
        // The id is taken from the set the driver looks up, not from the option, because an
        // unknown ID selects the file's first set and the output should name the one used.
        const std::int32_t parametersID = driver.GetParameters(static_cast<std::int32_t>(*setID)).id;
        if (!found) {
            std::cerr << "level " << levelNumber << ": Seed per level count exceeded!\n";
            // This code is kept even when later level numbers succeed, so one failure marks the
            // whole run.
            exitCode = kExitNotWinnable;
            continue;
        }
        if (format == "json") {
            std::cout << GeneratedLevelLine(*found->level, found->seed, parametersID) << "\n";
        } else {
            // The blank line goes before each board but the first, so a failed level number leaves
            // no stray gap.
            if (printedBoard)
                std::cout << "\n";
            std::cout << GeneratedLevelText(*found->level, found->seed, parametersID,
                                            "level " + std::to_string(levelNumber));
            printedBoard = true;
        }
    }
    // The legend is printed once, after the last board; JSON output and runs without a board never
    // get it.
    if (printedBoard)
        std::cout << "\n" << BoardText::Legend();
    return exitCode;
}

} // namespace LoomLevels

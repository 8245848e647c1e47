/*
 * Rebuilds one level from a known seed and parameter set and prints it as a JSON line. Unlike the
 * generate command it runs no search over seeds: the driver either builds the level from this seed
 * or returns null, which becomes exit code 1.
 */
#include "engine/base/Log.h"
#include "generation/LevelGenerationDriver.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"

#include <iostream>
#include <limits>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels prebaked --params FILE --set ID --seed S\n\n"
    "Rebuilds the level of a baked seed S (a signed 32-bit number) with the parameter set ID of\n"
    "FILE (an unknown ID uses the file's first set) and prints it as one JSON record: the level\n"
    "record plus \"seed\" and \"parametersID\".\n\n"
    "Exit codes: 0 the seed gives a level, 1 the generator refuses the seed with this set,\n"
    "2 the command line or the parameter file is wrong.\n";
} // namespace

int RunPrebaked(const Arguments& args) {
    GeneratorOptions options("prebaked", {"params", "set", "seed"});
    std::vector<LevelGeneratorParameters> sets;
    if (auto stop = options.Start(args, kHelp, sets))
        return *stop;
    const auto setID = options.Integer("set", 0, 255);
    // The full signed 32-bit range is accepted, negative seeds included, which makes the later
    // casts lossless.
    const auto seed =
        options.Integer("seed", std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!setID || !seed)
        return kExitUnreadable;

    LevelGenerationDriver driver(sets);
    std::unique_ptr<LevelModel> level;
    {
        Loom::Log::Capture quiet;
        level = driver.GeneratePrebakedLevel(static_cast<std::int32_t>(*seed), static_cast<std::int32_t>(*setID));
    }
    // Names the set that was really used, since an unknown ID falls back to the file's first one.
    // It is fetched before the null test because the refusal message needs it too.
    const std::int32_t parametersID = driver.GetParameters(static_cast<std::int32_t>(*setID)).id;
    if (!level) {
        std::cerr << "loom-levels prebaked: seed " << *seed << " is refused with parameter set " << parametersID
                  << "\n";
        return kExitNotWinnable;
    }
    std::cout << GeneratedLevelLine(*level, static_cast<std::int32_t>(*seed), parametersID) << "\n";
    return kExitOk;
}

} // namespace LoomLevels

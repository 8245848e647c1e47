/*
 * Measures the seed search for the parameter sets of a file and prints one block of figures per
 * set. RunBench parses the options and gives each chosen set its own LevelGenerator, which goes
 * first to BenchSet and then to PrintFigures. BenchSet runs one LevelSeedSearch per level number
 * and adds the results up in a SetFigures; PrintFigures turns those sums into rates and means.
 * Both steps need the same generator, because the refusal counts are keyed by numbers that
 * CheckName looks up in that generator's validators.
 */
#include "engine/base/Log.h"
#include "generation/LevelDifficulty.h"
#include "generation/LevelGenerationDriver.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"
#include "tools/loom-levels/LevelShape.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels bench --params FILE [--set ID] [--levels K]\n\n"
    "Runs the seed search for the level numbers 0 to K-1 (K defaults to 200) with every parameter\n"
    "set of FILE, or only with set ID, and prints per set: attempts per second, accepted levels per\n"
    "second, the acceptance rate, the mean and the largest number of seeds per accepted level, how\n"
    "many level numbers exhausted their seeds, what the accepted levels realise (colours with a path\n"
    "and path lengths in cells, mean and minimum, how many levels have fewer colours than the set\n"
    "draws at least, and the difficulty score of 'loom-levels ramp': mean, lowest, highest), and how\n"
    "many attempts each check refused. Progress goes to standard error.\n\n"
    "Exit codes: 0 done, 2 the command line or the parameter file is wrong.\n";

struct SetFigures {
    // Sum of search.iteration over the level numbers, the exhausted ones included; PrintFigures
    // takes their share out again for the mean.
    std::int64_t attempts = 0;
    std::int64_t accepted = 0;
    std::int64_t exhausted = 0;
    // The most seeds one level number needed before a seed was accepted.
    std::int32_t mostSeeds = 0;
    // What the accepted levels realise.
    std::int64_t colours = 0, paths = 0, pathCells = 0, shortOfTheSet = 0;
    // The 0 only means "no accepted level yet": BenchSet overwrites it with the first accepted
    // level, and PrintFigures shows it only when accepted is above 0. The same goes for the scores
    // below.
    std::int32_t fewestColours = 0, shortestPath = 0;
    // Difficulty scores of the accepted levels.
    std::int64_t scores = 0;
    std::int32_t lowestScore = 0, highestScore = 0;
    double seconds = 0.0;
    // Refused attempts per check, in the generator's order.
    std::map<std::int32_t, std::int64_t> refusals;
};

// Returns raw sums and leaves the divisions to PrintFigures. The generator must already be
// initialised with the same set.
SetFigures BenchSet(LevelGenerator& generator, const LevelGeneratorParameters& set, std::int32_t levels) {
    SetFigures figures;
    Loom::Log::Capture quiet;
    const auto start = std::chrono::steady_clock::now();
    for (std::int32_t levelNumber = 0; levelNumber < levels; ++levelNumber) {
        LevelSeedSearch search(generator, set, levelNumber);
        // refusedBy belongs to the shared generator, so it is read right after the attempt it
        // describes, before the next one runs. A check seen for the first time starts at 0 in the
        // map.
        while (search.Attempt() == LevelSeedSearch::Status::Searching)
            ++figures.refusals[generator.refusedBy];
        if (search.status() == LevelSeedSearch::Status::Found) {
            const LevelShape shape = LevelShape::Of(*search.level);
            // The post-increment counts the level and tells whether it is the first one. The first
            // has to set the minima outright: min(0, 7) would keep the initial 0 for good.
            const bool first = figures.accepted++ == 0;
            figures.mostSeeds = std::max(figures.mostSeeds, search.iteration);
            figures.colours += shape.colours;
            figures.paths += shape.colours;
            figures.pathCells += shape.pathCells;
            figures.shortOfTheSet += shape.FallsShortOf(set);
            figures.fewestColours = first ? shape.colours : std::min(figures.fewestColours, shape.colours);
            figures.shortestPath = first ? shape.shortestPath : std::min(figures.shortestPath, shape.shortestPath);
            const std::int32_t score = LevelDifficulty::Of(*search.level).Score();
            figures.scores += score;
            figures.lowestScore = first ? score : std::min(figures.lowestScore, score);
            figures.highestScore = first ? score : std::max(figures.highestScore, score);
        } else
            ++figures.exhausted;
        figures.attempts += search.iteration;
        quiet.Clear();
        // Shows progress after every tenth number and after the last, so 25 levels report at 10,
        // 20 and 25. The \r rewrites the same terminal line, which the newline after the loop
        // ends.
        if ((levelNumber + 1) % 10 == 0 || levelNumber + 1 == levels)
            std::fprintf(stderr, "\rbench: set %d: %d/%d levels", set.id, levelNumber + 1, levels);
    }
    // The time covers the whole loop, so measuring shapes, scoring and printing progress count
    // towards the rates as well as the search itself.
    figures.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::fprintf(stderr, "\n");
    return figures;
}

// Turns a key of SetFigures::refusals into text. The special constant is tested first; other
// values are indices into levelValidators, so with 5 validators 2 gives the third one's name,
// while 7 is out of range and gives "check 7".
std::string CheckName(const LevelGenerator& generator, std::int32_t refusedBy) {
    if (refusedBy == LevelGenerator::kPathEndedOnSpecialCell)
        return "path ended on a special cell";
    if (refusedBy >= 0 && static_cast<std::size_t>(refusedBy) < generator.levelValidators.size())
        return std::string(generator.levelValidators[static_cast<std::size_t>(refusedBy)]->Name());
    return "check " + std::to_string(refusedBy);
}

void PrintFigures(const LevelGenerator& generator, const LevelGeneratorParameters& set, std::int32_t levels,
                  const SetFigures& figures) {
    // Keeps the two rates below from dividing by zero when the clock shows no elapsed time.
    const double seconds = figures.seconds > 0.0 ? figures.seconds : 1e-9;
    std::printf("set %d: %dx%d..%dx%d, %d-%d colours, %d stars, %d level numbers\n", set.id, set.minXSize, set.minXSize,
                set.maxXSize, set.maxYSize, set.minColors, set.maxColors, set.starCount, levels);
    std::printf("  attempts per second        %.0f\n", static_cast<double>(figures.attempts) / seconds);
    std::printf("  accepted levels per second %.1f\n", static_cast<double>(figures.accepted) / seconds);
    std::printf("  acceptance rate            %.2f%% (%lld of %lld attempts)\n",
                figures.attempts ? 100.0 * static_cast<double>(figures.accepted) / static_cast<double>(figures.attempts)
                                 : 0.0,
                static_cast<long long>(figures.accepted), static_cast<long long>(figures.attempts));
    // Exhausted numbers count as maxSeedPerLevel seeds each and are subtracted, leaving the seeds
    // spent on accepted levels. With 500 attempts, 2 exhausted numbers of 100 seeds and 10
    // accepted levels the mean is (500 - 200) / 10 = 30.
    if (figures.accepted > 0)
        std::printf("  mean seeds per level       %.1f\n",
                    static_cast<double>(figures.attempts - figures.exhausted * set.maxSeedPerLevel) /
                        static_cast<double>(figures.accepted));
    else
        std::printf("  mean seeds per level       - (no level accepted)\n");
    std::printf("  most seeds for one level   %d\n", figures.mostSeeds);
    // These means divide by accepted, so the lines are left out when nothing was accepted.
    if (figures.accepted > 0) {
        std::printf("  colours realised           mean %.2f, fewest %d (%d-%d drawn)\n",
                    static_cast<double>(figures.colours) / static_cast<double>(figures.accepted), figures.fewestColours,
                    set.minColors, set.maxColors);
        std::printf("  path length in cells       mean %.1f, shortest %d\n",
                    figures.paths ? static_cast<double>(figures.pathCells) / static_cast<double>(figures.paths) : 0.0,
                    figures.shortestPath);
        std::printf("  levels short of the set    %lld (fewer than %d colours)\n",
                    static_cast<long long>(figures.shortOfTheSet), set.minColors);
        std::printf("  difficulty score           mean %.1f, lowest %d, highest %d\n",
                    static_cast<double>(figures.scores) / static_cast<double>(figures.accepted), figures.lowestScore,
                    figures.highestScore);
    }
    std::printf("  level numbers without a level %lld (of %d seeds each)\n", static_cast<long long>(figures.exhausted),
                set.maxSeedPerLevel);
    std::printf("  refused by:\n");
    // The map iterates by ascending key, so validators appear in their index order, not by count.
    for (const auto& [refusedBy, count] : figures.refusals)
        std::printf("    %-32s %lld\n", CheckName(generator, refusedBy).c_str(), static_cast<long long>(count));
}

} // namespace

int RunBench(const Arguments& args) {
    GeneratorOptions options("bench", {"params", "set", "levels"});
    std::vector<LevelGeneratorParameters> sets;
    if (auto stop = options.Start(args, kHelp, sets))
        return *stop;
    const auto levels = options.Integer("levels", 1, 1000000, 200);
    // The fallback -1 lies outside the accepted range 0 to 255, so it cannot be typed and stands
    // for "all sets". Both options are read before either is tested, so two bad values give two
    // messages.
    const auto only = options.Integer("set", 0, 255, -1);
    if (!levels || !only)
        return kExitUnreadable;
    bool any = false;
    for (const LevelGeneratorParameters& set : sets) {
        if (*only >= 0 && set.id != *only)
            continue;
        if (any)
            std::printf("\n");
        LevelGenerator generator;
        generator.Initialize(set);
        const auto count = static_cast<std::int32_t>(*levels);
        // BenchSet is evaluated as an argument, so the whole search of a set is over before its
        // first result line is printed.
        PrintFigures(generator, set, count, BenchSet(generator, set, count));
        // Pushes out the finished block before the next set's search, which can take long;
        // redirected output would otherwise stay in the buffer.
        std::fflush(stdout);
        any = true;
    }
    // Reached when the ID given with --set matched none of the sets read.
    if (!any)
        return UsageError("bench", "the file has no parameter set " + std::to_string(*only));
    return kExitOk;
}

} // namespace LoomLevels

/*
 * Rebuilds, scores and solves the levels of a packs file, then prints how each pack rises. The
 * work runs in passes: RampOf fills one PackRamp per pack, the levels of all packs go into one
 * flat list for MeasureAll, and AddMeasures deals the results back in that same order. Printing
 * starts once every pack has its measures. The PackRamps own the levels, so they must live until
 * the measuring is over.
 */
#include "engine/base/Log.h"
#include "generation/LevelDifficulty.h"
#include "generation/LevelGenerationDriver.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"
#include "tools/loom-levels/PacksFile.h"
#include "tools/loom-levels/ParallelMeasure.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels ramp --params FILE --packs FILE [--tolerance PERCENT] [--levels] [--cap N] [--jobs N]\n\n"
    "Shows how the level packs rise: every entry of every pack (records and baked seeds) is rebuilt\n"
    "and scored, and per pack one line gives the number of levels, the score of its first and last\n"
    "level, its lowest and highest score, how often the score drops from one generated level to the\n"
    "next by more than PERCENT percent (10 by default; the hand-made records that open a pack are\n"
    "left out), the step from the previous pack's last level to this pack's first generated one, and\n"
    "the stars its levels promise (first to last, and how often they drop).\n"
    "Then the pack's measured difficulty (each level solved from its board alone, see 'loom-levels\n"
    "solve --help'): first to last, lowest to highest, its drops over PERCENT among the generated\n"
    "levels, and the median and largest number of solutions, counted up to --cap (1000 by default;\n"
    "a count at the cap is a lower bound, and so is one the search gave up on within its budget, which\n"
    "the line counts). The levels are solved on --jobs threads (one per core).\n"
    "--levels adds, per pack, the line \"score:\" with every score, \"difficulty:\" with every\n"
    "measured difficulty and \"solutions:\" with every count, in the pack's order (scripts/plot-ramp.py\n"
    "draws them).\n\n"
    "The score: cells + 2 x colours + bends + 4 x special cells + 2 x stars, where cells are the\n"
    "board's playable cells, colours its paths, bends the turns of the stored solution, special cells\n"
    "the forced-colour cells, crossings, teleport pairs and warp pairs (a pair counts once), and stars\n"
    "the star cells. A 5 x 5 board of four colours scores about 45, a 12 x 15 board about 280.\n\n"
    "Exit codes: 0 done, 1 some entry gives no level (a refused seed, an empty slot, a record that\n"
    "cannot be read), 2 the command line or a file is wrong.\n";

// Scores, stars, levels, generated, difficulties and solutions run in parallel: index i is the
// same level in each. The lists named generated... hold baked entries alone and are shorter, so
// their indices don't match the others. RampOf fills the scores and stars, AddMeasures the
// solver's figures.
struct PackRamp {
    std::vector<std::int32_t> scores;
    // Measured by the solver, every level and the generated ones alone.
    std::vector<std::int32_t> difficulties;
    std::vector<std::int32_t> generatedDifficulties;
    std::vector<std::int64_t> solutions;
    std::vector<std::int64_t> generatedSolutions;
    // Generated levels whose count the search gave up on below the cap (a lower bound only).
    std::int32_t unsettled = 0;
    // RunRamp keeps raw pointers to these levels. They stay valid when the vector of ramps grows,
    // as moving a PackRamp moves the owning pointers and not the levels.
    std::vector<std::unique_ptr<LevelModel>> levels;
    std::vector<bool> generated;
    // The scores of the baked entries alone: the hand-made records that open a pack are lessons,
    // as small as the cell they teach, and are left out of the drops.
    std::vector<std::int32_t> generatedScores;
    std::vector<std::int32_t> stars;
    // Entries that gave no level. They leave no gap in the lists above.
    std::int32_t missing = 0;
};

PackRamp RampOf(LevelGenerationDriver& driver, const PackInFile& pack) {
    PackRamp ramp;
    Loom::Log::Capture quiet;
    for (const Json& entry : *pack.levels) {
        auto level = LevelOfEntry(driver, entry);
        if (!level) {
            // With 10 entries of which 2 give no level, the lists hold 8 items, and first and last
            // mean the first and last level that could be built.
            ++ramp.missing;
            continue;
        }
        const LevelDifficulty difficulty = LevelDifficulty::Of(*level);
        ramp.scores.push_back(difficulty.Score());
        if (IsBakedEntry(entry))
            ramp.generatedScores.push_back(difficulty.Score());
        ramp.stars.push_back(difficulty.stars);
        ramp.generated.push_back(IsBakedEntry(entry));
        // Must stay the last use of the level in this loop, because the move leaves the pointer
        // null.
        ramp.levels.push_back(std::move(level));
    }
    return ramp;
}

void AddMeasures(PackRamp& ramp, const std::vector<MeasuredDifficulty>& measured, std::size_t& next,
                 std::int64_t cap) {
    for (std::size_t i = 0; i < ramp.levels.size(); ++i) {
        // The index carries on from one call to the next: after a pack of 20 levels, the following
        // pack starts at measured[20]. The calls must therefore go through the packs in the order
        // in which the flat list was filled.
        const MeasuredDifficulty& m = measured[next++];
        ramp.difficulties.push_back(m.Score());
        ramp.solutions.push_back(m.solutions);
        if (ramp.generated[i]) {
            ramp.generatedDifficulties.push_back(m.Score());
            ramp.generatedSolutions.push_back(m.solutions);
            // Adds 1 when the condition holds. With a cap of 1000, an inexact count of 340 is
            // added, while an inexact count of 1000 is not, since it stopped at the cap.
            ramp.unsettled += !m.solutionsExact && m.solutions < cap;
        }
    }
}

// Takes its own copy, so sorting leaves the caller's list in pack order. An even number of values
// gives the upper of the two middle ones: 1, 2, 5, 9 gives 5.
std::int64_t Median(std::vector<std::int64_t> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename T> std::string Joined(const std::vector<T>& values) {
    std::string line;
    for (std::size_t i = 0; i < values.size(); ++i)
        line += (i ? " " : "") + std::to_string(values[i]);
    return line;
}

} // namespace

int RunRamp(const Arguments& args) {
    GeneratorOptions options("ramp", {"params", "packs", "tolerance", "levels", "cap", "jobs"}, {"levels"});
    std::vector<LevelGeneratorParameters> sets;
    // A value here is an exit code that ends the command at once.
    if (auto stop = options.Start(args, kHelp, sets))
        return *stop;
    if (!options.Has("packs"))
        return UsageError("ramp", "missing --packs FILE");
    const auto tolerance = options.Integer("tolerance", 0, 100, RAMP_TOLERANCE_PERCENT);
    const auto cap = options.Integer("cap", 1, 1'000'000, 1000);
    const auto jobs = options.Integer("jobs", 1, 1024, DefaultJobs());
    // An option without a usable value comes back empty; all three are read before the command
    // stops.
    if (!tolerance || !cap || !jobs)
        return kExitUnreadable;
    PacksFile file;
    try {
        file = PacksFile::Read(options.Text("packs"));
        // Checked before any level is built, and against the same sets the driver gets below.
        file.RequireParameterSets(sets);
    } catch (const Loom::JsonInputError& error) {
        std::cerr << "loom-levels ramp: " << error.what() << "\n";
        return kExitUnreadable;
    }

    LevelGenerationDriver driver(sets);
    // The last score of the latest regular pack that gave a level, empty until there is one. The
    // star pack neither reads nor changes it, and a pack without levels leaves it as it was.
    std::optional<std::int32_t> previousLast;
    std::int32_t missing = 0;
    std::vector<PackRamp> ramps;
    std::vector<const LevelModel*> levels;
    // All packs are built before anything is solved, so a single MeasureAll call spreads its
    // threads over the levels of every pack and one progress bar covers them all.
    for (const PackInFile& pack : file.packs) {
        ramps.push_back(RampOf(driver, pack));
        for (const auto& level : ramps.back().levels)
            levels.push_back(level.get());
    }
    // The final 0 skips the star search, whose result this report doesn't print. The bar is drawn
    // just when standard error is a terminal, which keeps its carriage returns out of redirected
    // output.
    const std::vector<MeasuredDifficulty> measured =
        MeasureAll(levels, *cap, static_cast<std::int32_t>(*jobs), isatty(STDERR_FILENO) == 1, "ramp: solving", 0);
    std::size_t next = 0;
    for (PackRamp& ramp : ramps)
        AddMeasures(ramp, measured, next, *cap);
    for (std::size_t i = 0; i < file.packs.size(); ++i) {
        const PackInFile& pack = file.packs[i];
        const PackRamp& ramp = ramps[i];
        missing += ramp.missing;
        // Regular packs are numbered from 0 here. The temporary strings behind the c_str() calls
        // live until printf returns.
        std::printf("%-8s %-18s %3zu levels", pack.isStarPack ? "star" : ("pack " + std::to_string(i)).c_str(),
                    ("\"" + pack.title + "\"").c_str(), ramp.scores.size());
        if (ramp.missing > 0)
            std::printf(" (%d without a level)", ramp.missing);
        // One score means at least one star count and one difficulty too, so this single test
        // covers the front(), back() and minmax_element calls below.
        if (!ramp.scores.empty()) {
            const auto [lowest, highest] = std::minmax_element(ramp.scores.begin(), ramp.scores.end());
            std::printf("  score %3d -> %3d (%3d..%3d)", ramp.scores.front(), ramp.scores.back(), *lowest, *highest);
            // A pack made of records alone has no generated score to take the front of.
            if (!ramp.generatedScores.empty()) {
                std::printf(", generated from %3d, %2d drops over %lld%%", ramp.generatedScores.front(),
                            CountDrops(ramp.generatedScores, static_cast<std::int32_t>(*tolerance)),
                            static_cast<long long>(*tolerance));
                // After a pack ending at 80, a first generated score of 72 prints -8.
                if (previousLast && !pack.isStarPack)
                    std::printf(", %+4d from the pack before", ramp.generatedScores.front() - *previousLast);
            }
            // Stars are compared with a tolerance of 0, not with the --tolerance value.
            std::printf("  stars %d -> %d, %d drops\n", ramp.stars.front(), ramp.stars.back(),
                        CountDrops(ramp.stars, 0));
            const auto [easiest, hardest] = std::minmax_element(ramp.difficulties.begin(), ramp.difficulties.end());
            std::printf("         measured difficulty %3d -> %3d (%3d..%3d), %2d drops over %lld%% among the generated; "
                        "solutions of the generated: median %lld, max %lld (cap %lld; %d counts given up, lower bounds)\n",
                        ramp.difficulties.front(), ramp.difficulties.back(), *easiest, *hardest,
                        CountDrops(ramp.generatedDifficulties, static_cast<std::int32_t>(*tolerance)),
                        static_cast<long long>(*tolerance), static_cast<long long>(Median(ramp.generatedSolutions)),
                        static_cast<long long>(ramp.generatedSolutions.empty()
                                                   ? 0
                                                   : *std::max_element(ramp.generatedSolutions.begin(),
                                                                       ramp.generatedSolutions.end())),
                        static_cast<long long>(*cap), ramp.unsettled);
            // Set after the step above was printed, so that the step compares with the pack before
            // and not with this one. The value is the pack's last score, whether that level is
            // generated or a record.
            if (!pack.isStarPack)
                previousLast = ramp.scores.back();
        } else {
            // Ends the line that the first printf of this pack left open.
            std::printf("\n");
        }
        if (options.Has("levels")) {
            std::printf("  score: %s\n", Joined(ramp.scores).c_str());
            std::printf("  difficulty: %s\n", Joined(ramp.difficulties).c_str());
            std::printf("  solutions: %s\n", Joined(ramp.solutions).c_str());
        }
    }
    // Reported after the whole table, so entries without a level cost the exit code but not the
    // figures of the others.
    if (missing > 0) {
        std::cerr << "loom-levels ramp: entries without a level: " << missing << "\n";
        return kExitNotWinnable;
    }
    return kExitOk;
}

} // namespace LoomLevels

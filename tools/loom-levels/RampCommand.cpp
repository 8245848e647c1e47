#include "engine/base/Log.h"
#include "generation/LevelDifficulty.h"
#include "generation/LevelGenerationDriver.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"
#include "tools/loom-levels/PacksFile.h"

#include <algorithm>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels ramp --params FILE --packs FILE [--tolerance PERCENT] [--levels]\n\n"
    "Shows how the level packs rise: every entry of every pack (records and baked seeds) is rebuilt\n"
    "and scored, and per pack one line gives the number of levels, the score of its first and last\n"
    "level, its lowest and highest score, how often the score drops from one generated level to the\n"
    "next by more than PERCENT percent (10 by default; the hand-made records that open a pack are\n"
    "left out), the step from the previous pack's last level to this pack's first generated one, and\n"
    "the stars its levels promise (first to last, and how often they drop).\n"
    "--levels adds every score in the pack's order.\n\n"
    "The score: cells + 2 x colours + bends + 4 x special cells + 2 x stars, where cells are the\n"
    "board's playable cells, colours its paths, bends the turns of the stored solution, special cells\n"
    "the forced-colour cells, crossings, teleport pairs and warp pairs (a pair counts once), and stars\n"
    "the star cells. A 5 x 5 board of four colours scores about 45, a 12 x 15 board about 280.\n\n"
    "Exit codes: 0 done, 1 some entry gives no level (a refused seed, an empty slot, a record that\n"
    "cannot be read), 2 the command line or a file is wrong.\n";

struct PackRamp {
    std::vector<std::int32_t> scores;
    // The scores of the baked entries alone: the hand-made records that open a pack are lessons,
    // as small as the cell they teach, and are left out of the drops.
    std::vector<std::int32_t> generatedScores;
    std::vector<std::int32_t> stars;
    std::int32_t missing = 0;
};

PackRamp RampOf(LevelGenerationDriver& driver, const PackInFile& pack) {
    PackRamp ramp;
    Loom::Log::Capture quiet;
    for (const Json& entry : *pack.levels) {
        const auto level = LevelOfEntry(driver, entry);
        if (!level) {
            ++ramp.missing;
            continue;
        }
        const LevelDifficulty difficulty = LevelDifficulty::Of(*level);
        ramp.scores.push_back(difficulty.Score());
        if (IsBakedEntry(entry))
            ramp.generatedScores.push_back(difficulty.Score());
        ramp.stars.push_back(difficulty.stars);
    }
    return ramp;
}

} // namespace

int RunRamp(const Arguments& args) {
    GeneratorOptions options("ramp", {"params", "packs", "tolerance", "levels"}, {"levels"});
    std::vector<LevelGeneratorParameters> sets;
    if (auto stop = options.Start(args, kHelp, sets))
        return *stop;
    if (!options.Has("packs"))
        return UsageError("ramp", "missing --packs FILE");
    const auto tolerance = options.Integer("tolerance", 0, 100, RAMP_TOLERANCE_PERCENT);
    if (!tolerance)
        return kExitUnreadable;
    PacksFile file;
    try {
        file = PacksFile::Read(options.Text("packs"));
        file.RequireParameterSets(sets);
    } catch (const Loom::JsonInputError& error) {
        std::cerr << "loom-levels ramp: " << error.what() << "\n";
        return kExitUnreadable;
    }

    LevelGenerationDriver driver(sets);
    std::optional<std::int32_t> previousLast;
    std::int32_t missing = 0;
    for (std::size_t i = 0; i < file.packs.size(); ++i) {
        const PackInFile& pack = file.packs[i];
        const PackRamp ramp = RampOf(driver, pack);
        missing += ramp.missing;
        std::printf("%-8s %-18s %3zu levels", pack.isStarPack ? "star" : ("pack " + std::to_string(i)).c_str(),
                    ("\"" + pack.title + "\"").c_str(), ramp.scores.size());
        if (ramp.missing > 0)
            std::printf(" (%d without a level)", ramp.missing);
        if (!ramp.scores.empty()) {
            const auto [lowest, highest] = std::minmax_element(ramp.scores.begin(), ramp.scores.end());
            std::printf("  score %3d -> %3d (%3d..%3d)", ramp.scores.front(), ramp.scores.back(), *lowest, *highest);
            if (!ramp.generatedScores.empty()) {
                std::printf(", generated from %3d, %2d drops over %lld%%", ramp.generatedScores.front(),
                            CountDrops(ramp.generatedScores, static_cast<std::int32_t>(*tolerance)),
                            static_cast<long long>(*tolerance));
                if (previousLast && !pack.isStarPack)
                    std::printf(", %+4d from the pack before", ramp.generatedScores.front() - *previousLast);
            }
            std::printf("  stars %d -> %d, %d drops\n", ramp.stars.front(), ramp.stars.back(),
                        CountDrops(ramp.stars, 0));
            if (!pack.isStarPack)
                previousLast = ramp.scores.back();
        } else {
            std::printf("\n");
        }
        if (options.Has("levels")) {
            std::string line = "  ";
            for (std::size_t level = 0; level < ramp.scores.size(); ++level)
                line += (level ? " " : "") + std::to_string(ramp.scores[level]);
            std::printf("%s\n", line.c_str());
        }
    }
    if (missing > 0) {
        std::cerr << "loom-levels ramp: entries without a level: " << missing << "\n";
        return kExitNotWinnable;
    }
    return kExitOk;
}

} // namespace LoomLevels

#include "engine/base/Log.h"
#include "generation/LevelDifficulty.h"
#include "generation/LevelGenerationDriver.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"
#include "tools/loom-levels/LevelShape.h"
#include "tools/loom-levels/PacksFile.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <unistd.h>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels bake --params FILE --packs FILE [--out FILE]\n\n"
    "Finds the seed of every baked entry ({\"kind\":\"baked\",...}) of the level packs file, the packs\n"
    "in order and then the star pack: each entry keeps its parameter set and gets the level of the\n"
    "next level number of that set (set S counts from 1000 x (S + 1), entry after entry), skipping\n"
    "level numbers whose level has fewer colours than the set draws at least (minColors) or that run\n"
    "out of seeds. The entry's \"seed\" and \"stars\" are set from that level.\n\n"
    "Then each pack's baked entries are put in rising order: by the stars they promise, then by their\n"
    "difficulty score (see 'loom-levels ramp --help'); ties keep the order the levels were found in.\n"
    "Records and tutorial entries keep their places. In the star pack, whose thresholds belong to the\n"
    "kind of level at each place, every run of entries of one set keeps its place and is ordered alone.\n\n"
    "The file is written back (or to --out FILE) with one entry per line, so the same input always\n"
    "gives the same file and a rebake shows as a small diff. A progress bar goes to standard error\n"
    "when it is a terminal, then a summary.\n\n"
    "Exit codes: 0 done, 1 some entry found no level within 100000 level numbers (the file is not\n"
    "written), 2 the command line or a file is wrong.\n";

constexpr std::int32_t kMaxLevelNumbersPerEntry = 100000;

struct BakeFigures {
    std::int32_t entries = 0;
    std::int32_t changed = 0;
    std::int32_t levelNumbers = 0;
    std::int32_t shortLevels = 0;
    std::int32_t exhausted = 0;
};

// A baked entry of a pack with what the baker found for it.
struct FoundEntry {
    Json entry;
    LevelDifficulty difficulty;
};

void ShowProgress(std::int32_t done, std::int32_t total) {
    constexpr int kWidth = 30;
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    std::fprintf(stderr, "\rbake: [%s%s] %d/%d entries", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), done, total);
    if (done == total)
        std::fprintf(stderr, "\n");
}

// Puts a group of baked entries into their rising order. The group is first put in the order the
// baker finds its levels in (by set, then by seed, which follows the level number), so that the
// result depends only on which levels the group holds, not on the order the file had them in.
void OrderGroup(std::vector<FoundEntry>& group) {
    std::stable_sort(group.begin(), group.end(), [](const FoundEntry& a, const FoundEntry& b) {
        return std::pair(a.entry["parametersID"].get<std::int32_t>(), a.entry["seed"].get<std::int32_t>()) <
               std::pair(b.entry["parametersID"].get<std::int32_t>(), b.entry["seed"].get<std::int32_t>());
    });
    std::vector<LevelDifficulty> difficulties;
    for (const FoundEntry& found : group)
        difficulties.push_back(found.difficulty);
    std::vector<FoundEntry> ordered;
    for (std::size_t index : RisingOrder(difficulties))
        ordered.push_back(std::move(group[index]));
    group = std::move(ordered);
}

// Tutorial entries are placed by hand, like records.
bool IsOrdered(const Json& entry) {
    return IsBakedEntry(entry) && !entry.value("isTutorial", false);
}

// Orders the baked entries of one pack; every other entry keeps its place and the baked entries
// fill the places baked entries had. A level pack orders all of its baked entries together. The
// star pack unlocks its levels by stars, each threshold chosen for the kind of level at its place,
// so there each run of entries of one set keeps its place and is ordered on its own.
void OrderPack(const PackInFile& pack, std::vector<FoundEntry> found) {
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < pack.levels->size(); ++i)
        if (IsOrdered((*pack.levels)[i]))
            places.push_back(i);
    std::size_t begin = 0;
    while (begin < found.size()) {
        std::size_t end = pack.isStarPack ? begin + 1 : found.size();
        while (end < found.size() && found[end].entry["parametersID"] == found[begin].entry["parametersID"])
            ++end;
        std::vector<FoundEntry> group(std::make_move_iterator(found.begin() + static_cast<std::ptrdiff_t>(begin)),
                                      std::make_move_iterator(found.begin() + static_cast<std::ptrdiff_t>(end)));
        OrderGroup(group);
        for (std::size_t i = 0; i < group.size(); ++i)
            (*pack.levels)[places[begin + i]] = std::move(group[i].entry);
        begin = end;
    }
}

} // namespace

int RunBake(const Arguments& args) {
    GeneratorOptions options("bake", {"params", "packs", "out"});
    std::vector<LevelGeneratorParameters> sets;
    if (auto stop = options.Start(args, kHelp, sets))
        return *stop;
    if (!options.Has("packs"))
        return UsageError("bake", "missing --packs FILE");
    const std::filesystem::path packsPath = options.Text("packs");
    const std::filesystem::path outPath = options.Has("out") ? std::filesystem::path(options.Text("out")) : packsPath;

    PacksFile file;
    try {
        file = PacksFile::Read(packsPath);
        file.RequireParameterSets(sets);
    } catch (const Loom::JsonInputError& error) {
        std::cerr << "loom-levels bake: " << error.what() << "\n";
        return kExitUnreadable;
    }
    std::int32_t total = 0;
    for (const PackInFile& pack : file.packs)
        total += static_cast<std::int32_t>(std::count_if(pack.levels->begin(), pack.levels->end(), IsBakedEntry));

    LevelGenerationDriver driver(sets);
    const bool terminal = isatty(STDERR_FILENO) == 1;
    BakeFigures figures;
    // Level numbers per parameter set start far apart so that packs never share a level.
    std::map<std::int32_t, std::int32_t> nextLevel;
    for (const PackInFile& pack : file.packs) {
        std::vector<FoundEntry> found;
        std::vector<Json> tutorials;
        for (const Json& entry : *pack.levels) {
            if (!IsBakedEntry(entry))
                continue;
            const auto setID = entry["parametersID"].get<std::int32_t>();
            const LevelGeneratorParameters& set = driver.GetParameters(setID);
            std::int32_t& levelNumber = nextLevel.try_emplace(setID, 1000 * (setID + 1)).first->second;
            bool baked = false;
            for (std::int32_t tries = 0; tries < kMaxLevelNumbersPerEntry && !baked; ++tries) {
                std::optional<GeneratedLevel> level;
                {
                    Loom::Log::Capture quiet;
                    level = driver.GenerateLevelNow(levelNumber++, setID);
                }
                ++figures.levelNumbers;
                if (!level) {
                    ++figures.exhausted;
                    continue;
                }
                if (LevelShape::Of(*level->level).FallsShortOf(set)) {
                    ++figures.shortLevels;
                    continue;
                }
                Json filled = entry;
                filled["seed"] = level->seed;
                filled["stars"] = static_cast<std::int32_t>(level->level->starTiles.size());
                if (IsOrdered(filled))
                    found.push_back({std::move(filled), LevelDifficulty::Of(*level->level)});
                else
                    tutorials.push_back(std::move(filled));
                baked = true;
            }
            if (!baked) {
                if (terminal)
                    std::fprintf(stderr, "\n");
                std::cerr << "loom-levels bake: no level of parameter set " << setID << " with at least "
                          << set.minColors << " colours in " << kMaxLevelNumbersPerEntry << " level numbers; "
                          << outPath.string() << " is not written\n";
                return kExitNotWinnable;
            }
            ++figures.entries;
            if (terminal)
                ShowProgress(figures.entries, total);
        }
        const Json before = *pack.levels;
        for (std::size_t i = 0, next = 0; i < pack.levels->size(); ++i)
            if (IsBakedEntry((*pack.levels)[i]) && !IsOrdered((*pack.levels)[i]))
                (*pack.levels)[i] = std::move(tutorials[next++]);
        OrderPack(pack, std::move(found));
        for (std::size_t i = 0; i < before.size(); ++i)
            figures.changed += before[i] != (*pack.levels)[i];
    }

    const std::string text = file.Text();
    const std::filesystem::path temporary = outPath.string() + ".baking";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::cerr << "loom-levels bake: cannot write " << temporary.string() << "\n";
            return kExitUnreadable;
        }
    }
    std::filesystem::rename(temporary, outPath);
    std::printf("bake: %d baked entries (%d changed) from %d level numbers: %d skipped with fewer colours than their "
                "set draws, %d out of seeds; wrote %s\n",
                figures.entries, figures.changed, figures.levelNumbers, figures.shortLevels, figures.exhausted,
                outPath.string().c_str());
    return kExitOk;
}

} // namespace LoomLevels

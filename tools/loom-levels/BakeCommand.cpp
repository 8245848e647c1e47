/*
 * Fills the baked entries of a level packs file with generated levels and sorts them by
 * difficulty. RunBake first generates candidates for each entry on one thread, then measures them
 * in parallel, picks the cheapest by Cost, and hands the filled entries to OrderPack, which puts
 * them back into the places such entries held. The phases are tied together by order alone: slots,
 * candidates and measured figures are walked in the same sequence each time. The output is written
 * only after every entry has its level, so an earlier failure leaves the file as it was.
 */
#include "engine/base/Log.h"
#include "generation/LevelGenerationDriver.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"
#include "tools/loom-levels/LevelShape.h"
#include "tools/loom-levels/PacksFile.h"
#include "tools/loom-levels/ParallelMeasure.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace LoomLevels {

namespace {
constexpr const char* kHelp =
    "Usage: loom-levels bake --params FILE --packs FILE [--out FILE] [--candidates N] [--cap N] [--jobs N]\n\n"
    "Finds the seed of every baked entry ({\"kind\":\"baked\",...}) of the level packs file, the packs\n"
    "in order and then the star pack. Each entry keeps its parameter set and takes the next level\n"
    "numbers of that set (set S counts from 1000 x (S + 1), entry after entry), skipping level numbers\n"
    "whose level has fewer colours than the set draws at least (minColors) or that run out of seeds.\n"
    "A tutorial entry takes the first such level. Every other entry takes N candidates (--candidates,\n"
    "16 by default), solves each from its board alone and keeps the best: one whose stars a single\n"
    "solution fills, then the fewest solutions (counted up to --cap, 200 by default; a count the search\n"
    "gives up on within its budget counts as the cap), then the largest\n"
    "share of its moves that deduction forces. The entry's \"seed\", \"stars\", \"difficulty\" (the\n"
    "measured difficulty, see 'loom-levels solve --help') and \"solutions\" (at the cap: at least that\n"
    "many) are set from that level.\n\n"
    "Then each pack's baked entries are put in rising order: by the stars they promise, then by their\n"
    "measured difficulty; ties keep the order of their sets and seeds. Records and tutorial entries keep\n"
    "their places. In the star pack, whose thresholds belong to the kind of level at each place, every\n"
    "run of entries of one set keeps its place and is ordered alone.\n\n"
    "The candidates are solved on --jobs threads (one per core by default); the answer does not depend\n"
    "on the jobs, since every search has a budget in moves, not time. The file is written back (or to\n"
    "--out FILE) with one entry per line, so the same input always gives the same file and a rebake\n"
    "shows as a small diff. A progress bar goes to standard error when it is a terminal, then a summary.\n\n"
    "Exit codes: 0 done, 1 some entry found no level within 100000 level numbers, or no candidate of an\n"
    "entry could be solved (the file is not written), 2 the command line or a file is wrong.\n";

// Bounds the search of one entry, not of a whole set: the next entry of the same set gets a full
// allowance again, counted from where this one stopped.
constexpr std::int32_t kMaxLevelNumbersPerEntry = 100000;

// Tallies for the closing summary. Each level number tried ends as exhausted, short or kept;
// "candidates" counts only the kept ones that get solved, so the levels of tutorials are missing
// from it.
struct BakeFigures {
    std::int32_t entries = 0;
    std::int32_t changed = 0;
    std::int32_t levelNumbers = 0;
    std::int32_t shortLevels = 0;
    std::int32_t exhausted = 0;
    std::int32_t candidates = 0;
    std::int32_t starsMissed = 0;
};

// One level found for an entry.
struct Candidate {
    std::int32_t seed = 0;
    // Owned here while the measuring step works on plain pointers to it, so the slots must outlive
    // that step.
    std::unique_ptr<LevelModel> level;
    // Stays at its defaults for a tutorial entry, which is never solved.
    MeasuredDifficulty measured;
};

// A baked entry of a pack with its candidates and, once chosen, its level.
struct Slot {
    std::size_t pack = 0;
    std::size_t place = 0;
    bool tutorial = false;
    std::vector<Candidate> candidates;
    // Index into candidates. A tutorial keeps the 0, which is its only candidate.
    std::size_t chosen = 0;
};

// Lower is better: a level whose stars one solution fills, then few solutions, then much deduction.
// A count the search gave up on before the cap is taken as the cap: it proves nothing small.
std::tuple<int, double, double> Cost(const MeasuredDifficulty& m, std::int64_t cap) {
    // The tuple compares left to right, so the forced share decides only between equal solution
    // counts. With a cap of 200, a search that gave up after 40 solutions is costed as 200, about
    // 2.3 after the logarithm; 12 forced moves of 16 give -0.75. The lower limit of 1 keeps the
    // logarithm finite when no solution was counted.
    const double share = m.moves > 0 ? static_cast<double>(m.forcedMoves) / m.moves : 0.0;
    const std::int64_t solutions = m.solutionsExact ? m.solutions : std::max(m.solutions, cap);
    return {m.allStarsReachable ? 0 : 1, std::log10(static_cast<double>(std::max<std::int64_t>(1, solutions))),
            -share};
}

// Decides both which slots are measured and which places OrderPack refills. The two must agree, or
// the entries found would not match the places in number. An entry without "isTutorial" counts as
// an ordinary one.
bool IsOrdered(const Json& entry) {
    return IsBakedEntry(entry) && !entry.value("isTutorial", false);
}

// A filled entry with its sort keys beside it.
struct Ordered {
    Json entry;
    std::int32_t stars;
    std::int32_t difficulty;
};

// Puts one group of entries into rising order: stars, then measured difficulty, then set and seed,
// so the result depends only on which levels the group holds.
void OrderGroup(std::vector<Ordered>& group) {
    // With equal stars and difficulty, an entry of set 0 with seed 9 comes before one of set 2
    // with seed 1, because the set is compared first.
    std::stable_sort(group.begin(), group.end(), [](const Ordered& a, const Ordered& b) {
        return std::tuple(a.stars, a.difficulty, a.entry["parametersID"].get<std::int32_t>(),
                          a.entry["seed"].get<std::int32_t>()) <
               std::tuple(b.stars, b.difficulty, b.entry["parametersID"].get<std::int32_t>(),
                          b.entry["seed"].get<std::int32_t>());
    });
}

// Expects one item in found for each ordered entry of the pack, in file order, so that found[i]
// belongs to places[i]. Records, null slots and tutorials are not among the places and stay put.
void OrderPack(const PackInFile& pack, std::vector<Ordered> found) {
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i < pack.levels->size(); ++i)
        if (IsOrdered((*pack.levels)[i]))
            places.push_back(i);
    std::size_t begin = 0;
    while (begin < found.size()) {
        // An ordinary pack is one group, so the loop below has nothing to extend. In the star pack
        // a group starts with one entry and grows while the set stays the same: sets 2, 2, 0, 0
        // give the groups 0-1 and 2-3. Only ordered entries are looked at, so a tutorial or record
        // between two entries does not end a run.
        std::size_t end = pack.isStarPack ? begin + 1 : found.size();
        while (end < found.size() && found[end].entry["parametersID"] == found[begin].entry["parametersID"])
            ++end;
        std::vector<Ordered> group(std::make_move_iterator(found.begin() + static_cast<std::ptrdiff_t>(begin)),
                                   std::make_move_iterator(found.begin() + static_cast<std::ptrdiff_t>(end)));
        OrderGroup(group);
        // A group goes back into exactly the places it came from; only the order within them
        // changes.
        for (std::size_t i = 0; i < group.size(); ++i)
            (*pack.levels)[places[begin + i]] = std::move(group[i].entry);
        begin = end;
    }
}

// Writes beside the target and then renames, so the target is replaced in one step and never holds
// half a file. The inner block closes the stream before the rename.
bool WriteFile(const std::filesystem::path& outPath, const std::string& text) {
    const std::filesystem::path temporary = outPath.string() + ".baking";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings a failed write to light here, while the target is still untouched; a
        // file that could not be opened is caught by the same test.
        if (!out.flush()) {
            std::cerr << "loom-levels bake: cannot write " << temporary.string() << "\n";
            return false;
        }
    }
    std::filesystem::rename(temporary, outPath);
    return true;
}

} // namespace

int RunBake(const Arguments& args) {
    GeneratorOptions options("bake", {"params", "packs", "out", "candidates", "cap", "jobs"});
    std::vector<LevelGeneratorParameters> sets;
    if (auto stop = options.Start(args, kHelp, sets))
        return *stop;
    if (!options.Has("packs"))
        return UsageError("bake", "missing --packs FILE");
    // Each value is empty when the option is not a number in its range, which ends the run below
    // before any file is read.
    const auto candidateCount = options.Integer("candidates", 1, 1000, 16);
    const auto cap = options.Integer("cap", 1, 1'000'000, 200);
    const auto jobs = options.Integer("jobs", 1, 1024, DefaultJobs());
    if (!candidateCount || !cap || !jobs)
        return kExitUnreadable;
    const std::filesystem::path packsPath = options.Text("packs");
    const std::filesystem::path outPath = options.Has("out") ? std::filesystem::path(options.Text("out")) : packsPath;

    PacksFile file;
    try {
        file = PacksFile::Read(packsPath);
        // Checked before any generating, so each parametersID looked up later names a set that
        // exists.
        file.RequireParameterSets(sets);
    } catch (const Loom::JsonInputError& error) {
        std::cerr << "loom-levels bake: " << error.what() << "\n";
        return kExitUnreadable;
    }
    std::int32_t total = 0;
    for (const PackInFile& pack : file.packs)
        total += static_cast<std::int32_t>(std::count_if(pack.levels->begin(), pack.levels->end(), IsBakedEntry));

    // Generating runs on this thread: the generator draws from the one shared random source.
    LevelGenerationDriver driver(sets);
    const bool terminal = isatty(STDERR_FILENO) == 1;
    BakeFigures figures;
    // The next unused level number of each set, shared by all packs, so no two entries try the
    // same number of one set. It starts from fixed values, not from the seeds in the file, which
    // is why baking again gives the same levels.
    std::map<std::int32_t, std::int32_t> nextLevel;
    std::vector<Slot> slots;
    for (std::size_t p = 0; p < file.packs.size(); ++p) {
        const PackInFile& pack = file.packs[p];
        for (std::size_t place = 0; place < pack.levels->size(); ++place) {
            const Json& entry = (*pack.levels)[place];
            if (!IsBakedEntry(entry))
                continue;
            const auto setID = entry["parametersID"].get<std::int32_t>();
            const LevelGeneratorParameters& set = driver.GetParameters(setID);
            // The start is set only when a set is first met: set 2 begins at 3000, and if its
            // first entry keeps 16 levels without a skip, the next one begins at 3016. The
            // reference advances the stored counter itself.
            std::int32_t& levelNumber = nextLevel.try_emplace(setID, 1000 * (setID + 1)).first->second;
            // Valid only for this pass of the loop, since adding the next slot may move the
            // earlier ones.
            Slot& slot = slots.emplace_back();
            slot.pack = p;
            slot.place = place;
            slot.tutorial = !IsOrdered(entry);
            const auto wanted = static_cast<std::size_t>(slot.tutorial ? 1 : *candidateCount);
            // Stops at whichever limit comes first. An entry that found some levels, but fewer
            // than wanted, goes on with those.
            for (std::int32_t tries = 0; tries < kMaxLevelNumbersPerEntry && slot.candidates.size() < wanted;
                 ++tries) {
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
                // The generator's seed is what the entry will store; the level number is not kept.
                // The figures stay empty until the candidates are solved.
                slot.candidates.push_back({level->seed, std::move(level->level), {}});
            }
            if (slot.candidates.empty()) {
                if (terminal)
                    std::fprintf(stderr, "\n");
                std::cerr << "loom-levels bake: no level of parameter set " << setID << " with at least "
                          << set.minColors << " colours in " << kMaxLevelNumbersPerEntry << " level numbers; "
                          << outPath.string() << " is not written\n";
                return kExitNotWinnable;
            }
            ++figures.entries;
            if (terminal)
                ShowProgress("bake: generating", figures.entries, total, "entries");
        }
    }

    // Solving runs on every core: the measured figures do not depend on the thread.
    std::vector<const LevelModel*> toMeasure;
    // This order, slot by slot and candidate by candidate, is the one in which the results are
    // handed out again below.
    for (const Slot& slot : slots)
        if (!slot.tutorial)
            for (const Candidate& candidate : slot.candidates)
                toMeasure.push_back(candidate.level.get());
    figures.candidates = static_cast<std::int32_t>(toMeasure.size());
    const std::vector<MeasuredDifficulty> measured =
        MeasureAll(toMeasure, *cap, static_cast<std::int32_t>(*jobs), terminal, "bake: solving");

    std::size_t next = 0;
    std::vector<std::vector<Ordered>> ordered(file.packs.size());
    for (Slot& slot : slots) {
        Json& entry = (*file.packs[slot.pack].levels)[slot.place];
        const Json before = entry;
        Json filled = entry;
        if (!slot.tutorial) {
            bool any = false;
            for (std::size_t c = 0; c < slot.candidates.size(); ++c) {
                Candidate& candidate = slot.candidates[c];
                // Must advance for unsolved candidates too, hence before the test: one skipped
                // result would shift all later figures to the wrong levels.
                candidate.measured = measured[next++];
                if (candidate.measured.outcome != SolverOutcome::Solved)
                    continue;
                // Strictly less, so among equal costs the earliest candidate wins and the choice
                // stays repeatable.
                if (!any || Cost(candidate.measured, *cap) < Cost(slot.candidates[slot.chosen].measured, *cap))
                    slot.chosen = c;
                any = true;
            }
            if (!any) {
                std::cerr << "loom-levels bake: no candidate of " << file.packs[slot.pack].path << ".levels["
                          << slot.place << "] could be solved; " << outPath.string() << " is not written\n";
                return kExitNotWinnable;
            }
        }
        const Candidate& chosen = slot.candidates[slot.chosen];
        filled["seed"] = chosen.seed;
        filled["stars"] = static_cast<std::int32_t>(chosen.level->starTiles.size());
        // Drops figures of an earlier bake, which described another level perhaps. A tutorial is
        // left without them; the other entries get fresh ones below.
        filled.erase("difficulty");
        filled.erase("solutions");
        // A tutorial keeps its place, so it is written back at once. Other entries stay unchanged
        // in the file's data until OrderPack, which lets the comparison after it still see their
        // old content.
        if (slot.tutorial) {
            entry = std::move(filled);
            figures.changed += before != entry;
            continue;
        }
        figures.starsMissed += !chosen.measured.allStarsReachable;
        filled["difficulty"] = chosen.measured.Score();
        // The count as found, not the cap that Cost assumes when a search gives up.
        filled["solutions"] = chosen.measured.solutions;
        ordered[slot.pack].push_back({std::move(filled), static_cast<std::int32_t>(chosen.level->starTiles.size()),
                                      chosen.measured.Score()});
    }
    for (std::size_t p = 0; p < file.packs.size(); ++p) {
        const Json before = *file.packs[p].levels;
        OrderPack(file.packs[p], std::move(ordered[p]));
        // Compares place by place after the ordering, so an entry that merely moved counts as
        // changed as well. Tutorials are left out because they were counted when filled.
        for (std::size_t i = 0; i < before.size(); ++i)
            figures.changed += IsOrdered(before[i]) && before[i] != (*file.packs[p].levels)[i];
    }

    if (!WriteFile(outPath, file.Text()))
        return kExitUnreadable;
    std::printf("bake: %d baked entries (%d changed) from %d level numbers: %d skipped with fewer colours than their "
                "set draws, %d out of seeds; %d candidates solved, %d chosen levels with stars no solution fills "
                "together; wrote %s\n",
                figures.entries, figures.changed, figures.levelNumbers, figures.shortLevels, figures.exhausted,
                figures.candidates, figures.starsMissed, outPath.string().c_str());
    return kExitOk;
}

} // namespace LoomLevels

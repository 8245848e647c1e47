/*
 * Fills the baked entries of a level packs file with seeds and star counts of generated levels.
 * RunBake reads the file into one JSON tree and collects pointers to its baked entries, so that
 * setting a seed edits the tree in place. It then asks the generation driver for level after level
 * per parameter set until one has enough colours. When all entries are done, PacksText turns the
 * whole tree into text, which goes to a temporary file that is renamed over the target. A failure
 * before that rename leaves the target as it was.
 */
#include "engine/base/JsonInput.h"
#include "engine/base/Log.h"
#include "generation/LevelGenerationDriver.h"
#include "tools/loom-levels/Commands.h"
#include "tools/loom-levels/GeneratorCommandLine.h"
#include "tools/loom-levels/LevelShape.h"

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
    "out of seeds. The entry's \"seed\" and \"stars\" are set from that level; nothing else changes.\n"
    "The file is written back (or to --out FILE) with one entry per line, so the same input always\n"
    "gives the same file and a rebake shows as a small diff. A progress bar goes to standard error\n"
    "when it is a terminal, then a summary.\n\n"
    "Exit codes: 0 done, 1 some entry found no level within 100000 level numbers (the file is not\n"
    "written), 2 the command line or a file is wrong.\n";

using Json = Loom::JsonInput::Json;

// The packs file is authored content of a few hundred kilobytes.
constexpr std::uintmax_t kMaxPacksBytes = 16u << 20;
// Bounds the search for one entry, so a set that cannot reach its colour minimum ends in an error
// instead of an endless loop.
constexpr std::int32_t kMaxLevelNumbersPerEntry = 100000;

// Each level number tried ends in one of three ways, so after a complete run levelNumbers equals
// entries + shortLevels + exhausted. An entry counts as changed if its seed or its stars differ
// from the file.
struct BakeFigures {
    std::int32_t entries = 0;
    std::int32_t changed = 0;
    std::int32_t levelNumbers = 0;
    std::int32_t shortLevels = 0;
    std::int32_t exhausted = 0;
};

// The entries of one pack that are baked levels, in order.
std::vector<Json*> BakedEntries(Json& pack, const std::string& path) {
    if (!pack.is_object() || !pack.contains("levels") || !pack["levels"].is_array())
        throw Loom::JsonInputError(path + ": expected a pack object with a \"levels\" list");
    // The pointers lead into the caller's tree. They stay good while members are set inside an
    // entry, but adding or removing elements of a levels list could move the entries and leave
    // them dangling.
    std::vector<Json*> entries;
    // Null slots and entries of another kind, or of none, are left out and so stay untouched.
    for (Json& entry : pack["levels"])
        if (entry.is_object() && entry.value("kind", "") == "baked")
            entries.push_back(&entry);
    return entries;
}

void ShowProgress(std::int32_t done, std::int32_t total) {
    constexpr int kWidth = 30;
    // Integer division rounds down: 1 of 4 entries gives 1 * 30 / 4 = 7 marks. With a total of 0
    // the bar is full, which avoids dividing by zero.
    const int filled = total > 0 ? done * kWidth / total : kWidth;
    // The carriage return goes back to the start of the line, so each call draws over the last;
    // the newline follows only when the bar is complete.
    std::fprintf(stderr, "\rbake: [%s%s] %d/%d entries", std::string(static_cast<std::size_t>(filled), '#').c_str(),
                 std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), done, total);
    if (done == total)
        std::fprintf(stderr, "\n");
}

// Compact JSON as the packs file stores an entry: ASCII only, keys in their order.
std::string Compact(const Json& value) {
    return value.dump(-1, ' ', true);
}

// A pack's own members as the file has always written them: a space after each ',' and ':'.
std::string Spaced(const Json& value) {
    // Lists and objects recurse, and other values end in Compact. The list [1,2] comes out as [1,
    // 2].
    if (value.is_array()) {
        std::string out = "[";
        for (std::size_t i = 0; i < value.size(); ++i)
            out += (i ? ", " : "") + Spaced(value[i]);
        return out + "]";
    }
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, member] : value.items()) {
            // Wrapping the key in a Json value gives it quotes and escapes, as for any string.
            out += (first ? "" : ", ") + Compact(Json(key)) + ": " + Spaced(member);
            first = false;
        }
        return out + "}";
    }
    return Compact(value);
}

// One pack: its members on one line in their order, the "levels" list one entry a line.
void WritePack(std::string& out, const Json& pack, const std::string& indent, const std::string& prefix) {
    out += indent + prefix + "{";
    bool first = true;
    for (const auto& [key, value] : pack.items()) {
        out += (first ? "" : ", ") + Compact(Json(key)) + ": ";
        first = false;
        // Other members go out on the same line; so would a "levels" that is not a list.
        if (key != "levels" || !value.is_array()) {
            out += Spaced(value);
            continue;
        }
        out += "[\n";
        // The comma is left off after the last entry. An empty list writes no entry line, just the
        // opening bracket and, on the next line, the closing one.
        for (std::size_t i = 0; i < value.size(); ++i)
            out += indent + "  " + Compact(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
        out += indent + "]";
    }
    out += "}";
}

// Writes the top-level members in their stored order. The two members that hold packs get one line
// per entry, while others stay on one line. RunBake has already had BakedEntries check that the
// packs are objects, which WritePack relies on. Changing a space or line break here would rewrite
// the packs file at the next bake even if no seed moved.
std::string PacksText(const Json& config) {
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : config.items()) {
        out += first ? "" : ",\n";
        first = false;
        if (key == "levelPacks" && value.is_array()) {
            out += "  \"levelPacks\": [\n";
            for (std::size_t i = 0; i < value.size(); ++i) {
                WritePack(out, value[i], "    ", "");
                out += i + 1 < value.size() ? ",\n" : "\n";
            }
            out += "  ]";
        } else if (key == "starPack" && value.is_object()) {
            WritePack(out, value, "  ", "\"starPack\": ");
        } else {
            out += "  " + Compact(Json(key)) + ": " + Spaced(value);
        }
    }
    return out + "\n}\n";
}

} // namespace

int RunBake(const Arguments& args) {
    GeneratorOptions options("bake", {"params", "packs", "out"});
    std::vector<LevelGeneratorParameters> sets;
    // Start can end the command by handing back an exit code; otherwise the run goes on with the
    // parameter sets.
    if (auto stop = options.Start(args, kHelp, sets))
        return *stop;
    if (!options.Has("packs"))
        return UsageError("bake", "missing --packs FILE");
    const std::filesystem::path packsPath = options.Text("packs");
    // Without --out the input file itself is replaced.
    const std::filesystem::path outPath = options.Has("out") ? std::filesystem::path(options.Text("out")) : packsPath;

    Json config;
    std::vector<Json*> entries;
    try {
        config = Loom::JsonInput::ReadFile(packsPath, kMaxPacksBytes);
        if (!config.is_object() || !config.contains("levelPacks") || !config["levelPacks"].is_array())
            throw Loom::JsonInputError(packsPath.string() + ": $: expected an object with a \"levelPacks\" list");
        // Packs first, star pack second: this order decides which level number an entry gets, so
        // moving an entry can change the seeds of later entries of the same set.
        for (std::size_t i = 0; i < config["levelPacks"].size(); ++i)
            for (Json* entry : BakedEntries(config["levelPacks"][i],
                                            packsPath.string() + ": $.levelPacks[" + std::to_string(i) + "]"))
                entries.push_back(entry);
        if (config.contains("starPack"))
            for (Json* entry : BakedEntries(config["starPack"], packsPath.string() + ": $.starPack"))
                entries.push_back(entry);
        // All entries are checked before the first level is generated, so a bad one near the end
        // costs no search time.
        for (Json* entry : entries)
            if (!entry->contains("parametersID") || !(*entry)["parametersID"].is_number_integer())
                throw Loom::JsonInputError(packsPath.string() + ": a baked entry without an integer parametersID: " +
                                           Loom::JsonInput::Quote(*entry));
    } catch (const Loom::JsonInputError& error) {
        std::cerr << "loom-levels bake: " << error.what() << "\n";
        return kExitUnreadable;
    }

    LevelGenerationDriver driver(sets);
    const bool terminal = isatty(STDERR_FILENO) == 1;
    BakeFigures figures;
    // Level numbers per parameter set start far apart so that packs never share a level.
    std::map<std::int32_t, std::int32_t> nextLevel;
    for (Json* entry : entries) {
        const auto setID = (*entry)["parametersID"].get<std::int32_t>();
        const LevelGeneratorParameters& set = driver.GetParameters(setID);
        // The start value is used only the first time a set appears: 1000 for set 0, 3000 for set
        // 2. The reference points into the map, so the increments below carry over to the next
        // entry of the set, which goes on where this one stopped.
        std::int32_t& levelNumber = nextLevel.try_emplace(setID, 1000 * (setID + 1)).first->second;
        bool baked = false;
        for (std::int32_t tries = 0; tries < kMaxLevelNumbersPerEntry && !baked; ++tries) {
            std::optional<GeneratedLevel> found;
            {
                Loom::Log::Capture quiet;
                // The number moves on even when the level is refused, so no level number of a set
                // is tried twice in one run.
                found = driver.GenerateLevelNow(levelNumber++, setID);
            }
            ++figures.levelNumbers;
            if (!found) {
                ++figures.exhausted;
                continue;
            }
            if (LevelShape::Of(*found->level).FallsShortOf(set)) {
                ++figures.shortLevels;
                continue;
            }
            const auto stars = static_cast<std::int32_t>(found->level->starTiles.size());
            // The comparison has to come before the two assignments below. A missing member reads
            // as null, which equals no number, so an entry without a seed counts as changed. The
            // result adds 0 or 1 per entry.
            figures.changed +=
                entry->value("seed", Json()) != Json(found->seed) || entry->value("stars", Json()) != Json(stars);
            (*entry)["seed"] = found->seed;
            (*entry)["stars"] = stars;
            baked = true;
        }
        if (!baked) {
            // Ends the half-drawn progress line, so the message starts on its own line.
            if (terminal)
                std::fprintf(stderr, "\n");
            std::cerr << "loom-levels bake: no level of parameter set " << setID << " with at least " << set.minColors
                      << " colours in " << kMaxLevelNumbersPerEntry << " level numbers; " << outPath.string()
                      << " is not written\n";
            // Returning here skips the writing below, so entries already filled in memory are
            // dropped.
            return kExitNotWinnable;
        }
        ++figures.entries;
        if (terminal)
            ShowProgress(figures.entries, static_cast<std::int32_t>(entries.size()));
    }

    const std::string text = PacksText(config);
    // The temporary file sits next to the target, in the same folder, so the rename need not copy
    // between file systems and the target is never seen half written.
    const std::filesystem::path temporary = outPath.string() + ".baking";
    {
        // Binary mode keeps the line ends as they are. The enclosing block closes the stream
        // before the file is renamed.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Flushing brings out write errors, such as a full disk, while the old file is still in
        // place.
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

/*
 * Reads the packs file, checks its entries, writes it back in its fixed text layout and builds
 * levels from single entries. Read keeps the whole JSON document and a list of packs whose level
 * lists point into it. RequireParameterSets walks those packs, while Text writes from the document
 * itself, so members this code does not know are kept. LevelOfEntry relies on the checks made
 * during Read for baked entries.
 */
#include "tools/loom-levels/PacksFile.h"

#include "core/LevelFactory.h"
#include "core/LevelRecordJson.h"

#include <algorithm>

namespace LoomLevels {

namespace {

// The packs file is authored content of a few hundred kilobytes.
constexpr std::uintmax_t kMaxPacksBytes = 16u << 20;

// Checks one pack and returns a view of it. Key tests come before each lookup because operator[]
// would insert a missing key into the mutable pack, and must not be used for a missing key on a
// const entry.
PackInFile PackAt(Json& pack, const std::string& source, const std::string& path, bool isStarPack) {
    if (!pack.is_object() || !pack.contains("levels") || !pack["levels"].is_array())
        throw Loom::JsonInputError(source + ": " + path + ": expected a pack object with a \"levels\" list");
    for (std::size_t i = 0; i < pack["levels"].size(); ++i) {
        const Json& entry = pack["levels"][i];
        const std::string at = Loom::JsonInput::Element(path + ".levels", i);
        // Only the type of kind is checked. An entry without kind or with an unknown string
        // passes, and LevelOfEntry later returns null for it.
        if (entry.is_object() && entry.contains("kind") && !entry["kind"].is_string())
            throw Loom::JsonInputError(source + ": " + at + ".kind: expected \"baked\" or \"record\", found " +
                                       Loom::JsonInput::Describe(entry["kind"]));
        // RequireParameterSets and LevelOfEntry read parametersID without testing it again, so
        // this check has to stay ahead of them.
        if (IsBakedEntry(entry) && (!entry.contains("parametersID") || !entry["parametersID"].is_number_integer()))
            throw Loom::JsonInputError(
                source + ": a baked entry without an integer parametersID: " + Loom::JsonInput::Quote(entry));
    }
    const Json title = pack.value("title", Json());
    // The last member points at the list inside the document, not at a copy, so it holds only as
    // long as that list stays in place. A title that is missing or not a string becomes an empty
    // one.
    return {title.is_string() ? title.get<std::string>() : std::string(), path, isStarPack, &pack["levels"]};
}

// Compact JSON as the packs file stores an entry: ASCII only, keys in their order.
std::string Compact(const Json& value) {
    return value.dump(-1, ' ', true);
}

// A pack's own members as the file has always written them: a space after each ',' and ':'.
std::string Spaced(const Json& value) {
    // Lists and objects recurse and put the spaces in themselves; single values go to Compact.
    // {"a":[1,2]} becomes {"a": [1, 2]}.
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
            out += (first ? "" : ", ") + Compact(Json(key)) + ": " + Spaced(member);
            first = false;
        }
        return out + "}";
    }
    return Compact(value);
}

// One pack: its members on one line in their order, the "levels" list one entry a line.
void WritePack(std::string& out, const Json& pack, const std::string& indent, const std::string& prefix) {
    // The prefix carries the key when the pack is itself a member, as with starPack. No line break
    // follows the closing brace, because Text decides whether a comma comes first.
    out += indent + prefix + "{";
    bool first = true;
    for (const auto& [key, value] : pack.items()) {
        out += (first ? "" : ", ") + Compact(Json(key)) + ": ";
        first = false;
        if (key != "levels" || !value.is_array()) {
            out += Spaced(value);
            continue;
        }
        out += "[\n";
        // The last entry gets no comma. An empty list skips the loop and leaves the brackets on
        // two lines.
        for (std::size_t i = 0; i < value.size(); ++i)
            out += indent + "  " + Compact(value[i]) + (i + 1 < value.size() ? ",\n" : "\n");
        out += indent + "]";
    }
    out += "}";
}

} // namespace

namespace {
// False, not an error, for an entry that is no object or whose kind is missing or not a string.
bool IsKind(const Json& entry, const char* kind) {
    if (!entry.is_object())
        return false;
    const auto found = entry.find("kind");
    return found != entry.end() && found->is_string() && found->get_ref<const std::string&>() == kind;
}
} // namespace

bool IsBakedEntry(const Json& entry) {
    return IsKind(entry, "baked");
}

void PacksFile::RequireParameterSets(const std::vector<LevelGeneratorParameters>& sets) const {
    for (const PackInFile& pack : packs)
        for (std::size_t i = 0; i < pack.levels->size(); ++i) {
            const Json& entry = (*pack.levels)[i];
            if (!IsBakedEntry(entry))
                continue;
            const auto id = entry["parametersID"].get<std::int64_t>();
            // Throws at the first baked entry whose ID no set has, naming its place in the file;
            // the star pack is checked too.
            if (std::none_of(sets.begin(), sets.end(), [id](const auto& set) { return set.id == id; }))
                throw Loom::JsonInputError(source + ": " + Loom::JsonInput::Element(pack.path + ".levels", i) +
                                           ".parametersID: no parameter set " + std::to_string(id) +
                                           " in the generator's sets");
        }
}

PacksFile PacksFile::Read(const std::filesystem::path& path) {
    PacksFile file;
    // The document is stored in its final member before PackAt runs, since the packs keep pointers
    // into it.
    file.document = Loom::JsonInput::ReadFile(path, kMaxPacksBytes);
    const std::string source = path.string();
    file.source = source;
    Json& document = file.document;
    if (!document.is_object() || !document.contains("levelPacks") || !document["levelPacks"].is_array())
        throw Loom::JsonInputError(source + ": $: expected an object with a \"levelPacks\" list");
    for (std::size_t i = 0; i < document["levelPacks"].size(); ++i)
        file.packs.push_back(
            PackAt(document["levelPacks"][i], source, "$.levelPacks[" + std::to_string(i) + "]", false));
    // The star pack is optional, but once present it must pass the same checks as the others.
    if (document.contains("starPack"))
        file.packs.push_back(PackAt(document["starPack"], source, "$.starPack", true));
    return file;
}

std::string PacksFile::Text() const {
    std::string out = "{\n";
    bool first = true;
    for (const auto& [key, value] : document.items()) {
        // The separator is written ahead of each member except the first, so no comma trails
        // before the closing brace.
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

// Returns null when the entry gives no level: an unknown kind, a baked entry without an integer
// seed, or a record that fails to load. A baked entry must have passed PackAt, as its parametersID
// is read unchecked.
std::unique_ptr<LevelModel> LevelOfEntry(LevelGenerationDriver& driver, const Json& entry) {
    if (IsBakedEntry(entry)) {
        // value() throws on anything but an object, which IsBakedEntry has just ruled out; a
        // missing seed comes back as null and fails the next test.
        const Json seed = entry.value("seed", Json());
        if (!seed.is_number_integer())
            return nullptr;
        return driver.GeneratePrebakedLevel(seed.get<std::int32_t>(), entry["parametersID"].get<std::int32_t>());
    }
    if (!IsKind(entry, "record"))
        return nullptr;
    // Covers records only, so an unreadable record becomes null while an exception from the driver
    // above reaches the caller.
    try {
        return LevelFactory::CreateLevelModel(LevelRecordJson::FromJson(entry, "record").level);
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace LoomLevels

#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Loom {

// JSON from outside the program that cannot be taken in: "<source>: <JSON path>: <problem>", or
// "<source>: <problem>" when the problem is the file itself (missing, a folder, too large).
class JsonInputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The one way in for JSON that comes from outside the code: level records, content files, remote
// documents, stored records. Before anything recursive sees a document it is refused when it is
// larger than its cap, nests deeper than kMaxDepth, repeats a key within one object or is not
// JSON; the document is built in the same single, non-recursive pass. JSON paths start at the
// document root "$" ("$.serializedTiles[3].tileType") and messages quote at most a short prefix
// of any value or key.
class JsonInput {
public:
    using Json = nlohmann::ordered_json;

    // Far above any authored document (a record's tiles sit at depth 3, their cells at depth 4).
    static constexpr int kMaxDepth = 64;
    // Values and keys are quoted in messages up to this many characters.
    static constexpr std::size_t kQuoteLength = 40;

    // Parses `text`, which counts as too large above `maxBytes`. Throws JsonInputError.
    static Json Parse(std::string_view text, const std::string& sourceName, std::uintmax_t maxBytes);
    // Whether a pipe or a device may stand in for a file: only where a stream is meant (a tool
    // reading /dev/stdin); content read at start-up would block on a pipe nobody writes.
    enum class Streams { Refused, Allowed };

    // Reads and parses a whole file; a file above `maxBytes` is refused before it is read, and so
    // is anything that is not a regular file. `sourceName` names it in messages (the path when empty).
    static Json ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                         const std::string& sourceName = "");
    // The bytes of a file, with the same checks (missing, a folder, not a regular file, above
    // `maxBytes`) as ReadFile; a stream allowed is read up to the cap.
    static std::string ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                const std::string& sourceName = "", Streams streams = Streams::Refused);

    // "a string \"abc\"", "an object {\"x\":1,\"y\":...": the kind of a value and a prefix of
    // its text of at most kQuoteLength characters, built without writing the value out whole.
    static std::string Describe(const Json& value);
    // The first kQuoteLength characters of the value's JSON text ("..." marks a cut).
    static std::string Quote(const Json& value);
    // `path` followed by the member `key`: ".key" for plain names, otherwise ["key"] quoted
    // and cut to kQuoteLength characters.
    static std::string Member(const std::string& path, std::string_view key);
    static std::string Element(const std::string& path, std::size_t index);
    // A byte count as people read it: "512 bytes", "4 MiB", "1.5 MiB".
    static std::string Bytes(std::uintmax_t bytes);
};

} // namespace Loom

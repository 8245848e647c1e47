/*
 * Builds an ordered_json document from untrusted text and words the errors for whatever is
 * refused. A file passes through ReadText, which checks its kind and size and reads it under a
 * cap, and then Parse, which drives nlohmann's SAX parser into CheckedBuilder. The builder tracks
 * the open containers in a stack of frames, from which it finds duplicate keys, the nesting depth
 * and the path for a message. A handler that returns false stops the parser, and Parse then throws
 * the message left in the builder. The quoting and path helpers keep document text in those
 * messages short.
 */
#include "engine/base/JsonInput.h"

#include <cstdio>
#include <fstream>
#include <unordered_set>
#include <vector>

namespace Loom {

namespace {

using Json = JsonInput::Json;

// The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw. Callers
// need that because they shorten strings by bytes, which can split a character.
std::string QuotedString(std::string_view text) {
    return Json(std::string(text)).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Cuts `text` to `length` bytes ending in "...", never inside a UTF-8 sequence.
std::string Cut(std::string text, std::size_t length) {
    if (text.size() <= length)
        return text;
    // Needs a `length` of at least 3, or the unsigned subtraction wraps. With 40, at most 37 bytes
    // are kept and the dots fill the rest.
    std::size_t end = length - 3;
    // text[end] is the first byte to be dropped. If it is a continuation byte, the cut would split
    // a character, so `end` moves back to that character's lead byte and the whole character goes.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    text.resize(end);
    return text + "...";
}

// Writes the value's compact JSON text until `out` passes `limit`; every step writes at least one
// character, so the recursion never goes deeper than `limit`.
void WritePrefix(const Json& value, std::string& out, std::size_t limit) {
    // `out` may run past `limit`; that overshoot is what tells Cut to shorten the text and add the
    // dots.
    if (out.size() > limit)
        return;
    switch (value.type()) {
    case Json::value_t::object: {
        out += '{';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first)
                out += ',';
            first = false;
            // One byte more than `limit` is enough to push `out` over it, so a huge key or string
            // is never escaped in full.
            out += QuotedString(std::string_view(it.key()).substr(0, limit + 1));
            out += ':';
            WritePrefix(it.value(), out, limit);
        }
        // Written even if the loop stopped early: `out` is then already longer than `limit`, so
        // Cut removes this brace again.
        out += '}';
        break;
    }
    case Json::value_t::array: {
        out += '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first)
                out += ',';
            first = false;
            WritePrefix(*it, out, limit);
        }
        out += ']';
        break;
    }
    case Json::value_t::string:
        out += QuotedString(std::string_view(value.get_ref<const std::string&>()).substr(0, limit + 1));
        break;
    case Json::value_t::binary:
        out += "<binary>";
        break;
    default:
        out += value.dump(); // numbers, booleans and null are short
        break;
    }
}

// Decides between the .key and ["key"] forms in Member. The explicit ASCII ranges don't depend on
// the locale and are well defined for negative char values.
bool IsPlainName(std::string_view key) {
    if (key.empty() || (key[0] >= '0' && key[0] <= '9'))
        return false;
    for (char c : key)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// Builds the document from the parser's events while checking depth and keys. The parser itself
// keeps its own state stack, and so does this builder: nothing here recurses.
class CheckedBuilder {
public:
    using number_integer_t = Json::number_integer_t;
    using number_unsigned_t = Json::number_unsigned_t;
    using number_float_t = Json::number_float_t;
    using string_t = Json::string_t;
    using binary_t = Json::binary_t;

    // Only a reference is kept, so the name must outlive the builder.
    explicit CheckedBuilder(const std::string& sourceName) : sourceName(sourceName) {}

    // Add returns a pointer to the stored value, which is never null, so these handlers convert it
    // to true and parsing goes on.
    bool null() { return Add(Json(nullptr)); }
    bool boolean(bool value) { return Add(Json(value)); }
    bool number_integer(number_integer_t value) { return Add(Json(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(Json(value)); }
    bool number_float(number_float_t value, const string_t&) { return Add(Json(value)); }
    bool string(string_t& value) { return Add(Json(std::move(value))); }
    bool binary(binary_t& value) { return Add(Json::binary(std::move(value))); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(string_t& key) {
        Frame& frame = frames.back();
        // Runs before the key is stored, so the path names the object holding the duplicate:
        // {"a":1,"a":2} is reported at "$".
        if (IsKnownKey(frame, key))
            return Fail(Path(false), "duplicate key " + QuotedString(Cut(key, JsonInput::kQuoteLength)));
        frame.key = std::move(key);
        // Stays set until Add stores the value, so an error within the value is reported at the
        // member and one between members at the object.
        frame.keyPending = true;
        return true;
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // "[json.exception.parse_error.101] parse error at line 1, column 4: ...; last read: '...'"
        std::string what = error.what();
        if (const std::size_t tag = what.find("] "); tag != std::string::npos)
            what.erase(0, tag + 2);
        const std::string lastRead = "; last read: '";
        if (const std::size_t quote = what.find(lastRead); quote != std::string::npos) {
            // The parser's last token can be as long as an entire string literal, so it is cut
            // before it enters the message.
            std::string token = what.substr(quote + lastRead.size());
            if (!token.empty() && token.back() == '\'')
                token.pop_back();
            what = what.substr(0, quote) + lastRead + Cut(token, JsonInput::kQuoteLength) + "'";
        }
        return Fail(Path(true), "invalid JSON: " + what);
    }

    // Parse takes `root` after a successful parse and `error` after a failed one.
    Json root;
    std::string error;

private:
    struct Frame {
        // Points into the parent container's storage. It stays valid because nothing is appended
        // to a parent while its child is open.
        Json* container;
        std::string key;
        bool keyPending = false;
        std::unordered_set<std::string> keys;
    };

    // Authored objects have a handful of members: those are searched in place; a large object
    // gets a set of its keys, so a hostile one with a million members stays linear.
    static bool IsKnownKey(Frame& frame, const std::string& key) {
        const auto& members = frame.container->get_ref<const Json::object_t&>();
        if (members.size() < kKeySetThreshold) {
            for (const auto& member : members)
                if (member.first == key)
                    return true;
            return false;
        }
        // Filled once, on the first key that finds 16 members already there. From then on the
        // insert below both tests a key and records it.
        if (frame.keys.empty())
            for (const auto& member : members)
                frame.keys.insert(member.first);
        return !frame.keys.insert(key).second;
    }
    static constexpr std::size_t kKeySetThreshold = 16;

    // The value just read goes into the innermost open container (or becomes the document).
    Json* Add(Json value) {
        if (frames.empty()) {
            root = std::move(value);
            return &root;
        }
        Frame& frame = frames.back();
        if (frame.container->is_array()) {
            frame.container->get_ref<Json::array_t&>().push_back(std::move(value));
            return &frame.container->back();
        }
        // Keys are known to be new, so the member is appended without the ordered map's search.
        auto& members = frame.container->get_ref<Json::object_t&>();
        // The key is copied, not moved: Path still needs frame.key while a container opened under
        // it is being read.
        members.emplace_back(frame.key, std::move(value));
        frame.keyPending = false;
        return &members.back().second;
    }

    bool Open(Json container) {
        // Checked before the container is added: 64 nested arrays pass, and the 65th opening
        // bracket fails with the path of the refused array.
        if (frames.size() >= static_cast<std::size_t>(JsonInput::kMaxDepth))
            return Fail(Path(true), "nested deeper than " + std::to_string(JsonInput::kMaxDepth) + " levels");
        Json* added = Add(std::move(container));
        frames.push_back(Frame{added, {}, false, {}});
        return true;
    }

    bool Close() {
        frames.pop_back();
        return true;
    }

    // The JSON path of the innermost open container, and with `current` of the value being
    // read inside it.
    std::string Path(bool current) const {
        // For {"tiles":[{},{"x": with the value of x being read, this gives "$.tiles[1].x" with
        // `current` and "$.tiles[1]" without.
        std::string path = "$";
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const Frame& frame = frames[i];
            const bool innermost = i + 1 == frames.size();
            if (innermost && !current)
                break;
            if (frame.container->is_array()) {
                const std::size_t size = frame.container->size();
                // Open has already appended a nested container to its outer array, so its index is
                // size - 1. In the innermost array the value being read is not stored yet, so its
                // index is size.
                path = JsonInput::Element(path, innermost ? size : size - 1);
            } else if (!innermost || frame.keyPending) {
                path = JsonInput::Member(path, frame.key);
            }
        }
        return path;
    }

    // Returns false so that a handler can pass the result straight on to stop the parser.
    bool Fail(const std::string& path, const std::string& problem) {
        error = sourceName + ": " + path + ": " + problem;
        return false;
    }

    const std::string& sourceName;
    std::vector<Frame> frames;
};

// The size is given in exact bytes because a rounded one could look equal to the cap: 1048577
// bytes would read as "1.0 MiB".
std::string TooLarge(const std::string& name, std::uintmax_t size, std::uintmax_t maxBytes) {
    return name + ": " + std::to_string(size) + " bytes is larger than the " + JsonInput::Bytes(maxBytes) +
           " this document may have";
}

} // namespace

Json JsonInput::Parse(std::string_view text, const std::string& sourceName, std::uintmax_t maxBytes) {
    if (text.size() > maxBytes)
        throw JsonInputError(TooLarge(sourceName, text.size(), maxBytes));
    // The parser takes a NUL byte for the end of the text, so whatever follows one would pass unseen.
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
        throw JsonInputError(sourceName + ": $: a NUL byte at byte " + std::to_string(nul) +
                             ", which JSON text cannot hold");
    CheckedBuilder builder(sourceName);
    if (!Json::sax_parse(text, &builder))
        throw JsonInputError(builder.error);
    // A member is not moved implicitly on return; without std::move the whole document would be
    // copied.
    return std::move(builder.root);
}

std::string JsonInput::ReadText(const std::filesystem::path& path, std::uintmax_t maxBytes,
                                const std::string& sourceName, Streams streams) {
    const std::string name = sourceName.empty() ? path.string() : sourceName;
    std::error_code ec;
    // With an error code this does not throw. A missing or unreachable path passes the checks
    // below and is reported when the open fails.
    const auto status = std::filesystem::status(path, ec);
    if (std::filesystem::is_directory(status))
        throw JsonInputError(name + ": is a folder, not a file");
    // A named pipe or a device would block the reader or never end.
    const bool regular = std::filesystem::is_regular_file(status);
    if (std::filesystem::exists(status) && !regular && streams == Streams::Refused)
        throw JsonInputError(name + ": is not a regular file");
    if (regular) {
        // If the size can't be read, the capped loop below still enforces the limit.
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > maxBytes)
            throw JsonInputError(TooLarge(name, size, maxBytes));
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw JsonInputError(name + ": cannot open " + (name == path.string() ? "the file" : path.string()));
    // Read with the cap as well: the file may grow while it is read, or be a stream.
    std::string text;
    char buffer[1 << 16];
    // The last block usually falls short, which fails the read but leaves its bytes counted. A
    // 70000-byte file yields 65536, then 4464, then 0, which ends the loop.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (text.size() > maxBytes)
            throw JsonInputError(name + ": more than the " + Bytes(maxBytes) + " this document may have");
    }
    // Reaching the end also sets the fail bit, so only the bad bit marks a real read error.
    if (in.bad())
        throw JsonInputError(name + ": cannot read the file");
    return text;
}

Json JsonInput::ReadFile(const std::filesystem::path& path, std::uintmax_t maxBytes, const std::string& sourceName) {
    const std::string name = sourceName.empty() ? path.string() : sourceName;
    // Streams stay refused here, as ReadText's default applies.
    return Parse(ReadText(path, maxBytes, name), name, maxBytes);
}

std::string JsonInput::Quote(const Json& value) {
    std::string text;
    WritePrefix(value, text, kQuoteLength);
    return Cut(std::move(text), kQuoteLength);
}

// The number 5 becomes "number 5".
std::string JsonInput::Describe(const Json& value) {
    return std::string(value.type_name()) + " " + Quote(value);
}

std::string JsonInput::Member(const std::string& path, std::string_view key) {
    // A long plain key takes the bracket form too, where it is cut. The cut comes before quoting,
    // so escapes can make the result longer than kQuoteLength.
    if (IsPlainName(key) && key.size() <= kQuoteLength)
        return path + "." + std::string(key);
    return path + "[" + QuotedString(Cut(std::string(key), kQuoteLength)) + "]";
}

std::string JsonInput::Element(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string JsonInput::Bytes(std::uintmax_t bytes) {
    if (bytes < 1024)
        return std::to_string(bytes) + " bytes";
    const char* unit = "KiB";
    double value = static_cast<double>(bytes) / 1024.0;
    // Each step divides by 1024 once: 4194304 bytes are 4096 KiB, then 4 MiB. GiB is the largest
    // unit, so bigger counts stay in it.
    if (value >= 1024.0) {
        unit = "MiB";
        value /= 1024.0;
    }
    if (value >= 1024.0) {
        unit = "GiB";
        value /= 1024.0;
    }
    char text[32];
    // Whole values lose the decimal: 1536 bytes give "1.5 KiB", 2048 give "2 KiB".
    std::snprintf(text, sizeof text,
                  value == static_cast<double>(static_cast<std::uintmax_t>(value)) ? "%.0f %s" : "%.1f %s", value,
                  unit);
    return text;
}

} // namespace Loom

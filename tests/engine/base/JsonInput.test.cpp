#include "engine/base/JsonInput.h"

#include <fstream>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Loom::JsonInput;
using Loom::JsonInputError;
using testing::HasSubstr;

constexpr std::uintmax_t kCap = 1 << 20;

std::string Nested(int depth, const std::string& open = "[", const std::string& close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i)
        text += open;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text;
}

std::string Error(std::string_view text, std::uintmax_t cap = kCap) {
    try {
        JsonInput::Parse(text, "doc.json", cap);
    } catch (const JsonInputError& error) {
        return error.what();
    }
    return "(accepted)";
}

std::string Repeat(const std::string& part, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}

TEST(JsonInput, NestingLimitIsExactAndNamesWhereItWasPassed) {
    // 64 levels are a document; the 65th container is refused at its own path.
    EXPECT_EQ(JsonInput::Parse(Nested(JsonInput::kMaxDepth), "doc.json", kCap).dump(), Nested(JsonInput::kMaxDepth));
    EXPECT_EQ(Error(Nested(JsonInput::kMaxDepth + 1)),
              "doc.json: $" + Repeat("[0]", JsonInput::kMaxDepth) + ": nested deeper than 64 levels");
    EXPECT_EQ(Error(Nested(100000)), Error(Nested(JsonInput::kMaxDepth + 1)));
    // Objects count as levels too, and the path follows keys and later array elements.
    const std::string objects = Repeat("{\"a\":", 62) + "[1,{\"b\":[]}]" + Repeat("}", 62);
    EXPECT_EQ(Error(objects), "doc.json: $" + Repeat(".a", 62) + "[1].b: nested deeper than 64 levels");
    // An unclosed deep document is refused for its depth before the end of input is seen.
    EXPECT_THAT(Error(std::string(200000, '[')), HasSubstr("nested deeper than 64 levels"));
}

TEST(JsonInput, DuplicateKeysAreRefusedByNameInTheirObject) {
    EXPECT_EQ(Error(R"({"size":{"x":5,"y":5,"x":6}})"), "doc.json: $.size: duplicate key \"x\"");
    EXPECT_EQ(Error(R"([{"a":1},{"a":1,"a":2}])"), "doc.json: $[1]: duplicate key \"a\"");
    // The same key in sibling objects or at two levels is fine.
    const auto json = JsonInput::Parse(R"({"a":{"a":1},"b":[{"a":2},{"a":3}]})", "doc.json", kCap);
    EXPECT_EQ(json.dump(), R"({"a":{"a":1},"b":[{"a":2},{"a":3}]})");
    // Small objects are searched in place, large ones through a set of their keys: a repeat is
    // found on both sides of the switch (15 or 16 keys before it) and far beyond it.
    for (int before : {1, 15, 16, 17, 1000}) {
        std::string object = "{";
        for (int i = 0; i < before; ++i)
            object += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
        EXPECT_EQ(JsonInput::Parse(object + "\"last\":0}", "doc.json", kCap).size(),
                  static_cast<std::size_t>(before + 1));
        EXPECT_EQ(Error(object + "\"k0\":0}"), "doc.json: $: duplicate key \"k0\"") << before;
        EXPECT_EQ(Error(object + "\"last\":0,\"last\":1}"), "doc.json: $: duplicate key \"last\"") << before;
    }
    // A long key is quoted by its prefix only.
    const std::string key(5000, 'k');
    const std::string message = Error("{\"" + key + "\":1,\"" + key + "\":2}");
    EXPECT_EQ(message, "doc.json: $: duplicate key \"" + std::string(37, 'k') + "...\"");
}

TEST(JsonInput, SizeCapIsExact) {
    const std::string text = "[1,2,3]"; // 7 bytes
    EXPECT_EQ(JsonInput::Parse(text, "doc.json", 7).size(), 3u);
    EXPECT_EQ(Error(text, 6), "doc.json: 7 bytes is larger than the 6 bytes this document may have");
}

TEST(JsonInput, SyntaxErrorsNameThePathAndQuoteOnlyAPrefix) {
    EXPECT_THAT(Error(R"({"tiles":[1,2,tru]})"),
                testing::StartsWith("doc.json: $.tiles[2]: invalid JSON: parse error"));
    EXPECT_THAT(Error(""), testing::StartsWith("doc.json: $: invalid JSON: "));
    EXPECT_THAT(Error("[1] 2"), HasSubstr("invalid JSON"));
    // An unterminated huge string is not echoed back.
    const std::string message = Error("[\"" + std::string(100000, 'x'));
    EXPECT_LT(message.size(), 300u) << message;
    EXPECT_THAT(message, HasSubstr("doc.json: $[0]: invalid JSON"));
}

// The parser would end the text at a NUL byte and never see what follows it.
TEST(JsonInput, ANulByteAnywhereIsRefused) {
    using namespace std::string_literals;
    for (const std::string& text : {"{\"a\":1}\0garbage"s, "\0"s, "[\"a\0b\"]"s})
        EXPECT_THAT(Error(text), testing::StartsWith("doc.json: $: a NUL byte at byte ")) << text.size();
    EXPECT_EQ(Error("{\"a\":1}\0"s), "doc.json: $: a NUL byte at byte 7, which JSON text cannot hold");
    EXPECT_EQ(JsonInput::Parse("[\"a\\u0000b\"]", "d", kCap)[0].get<std::string>().size(), 3u)
        << "an escaped NUL inside a string is text, not a NUL byte";
}

TEST(JsonInput, KeepsMemberOrderAndValues) {
    const auto json = JsonInput::Parse(R"({"z":1,"a":[true,null,-2,3.5,"s",18446744073709551615]})", "d", kCap);
    EXPECT_EQ(json.dump(), R"({"z":1,"a":[true,null,-2,3.5,"s",18446744073709551615]})");
    EXPECT_EQ(JsonInput::Parse("42", "d", kCap), 42);
}

TEST(JsonInput, DescribeAndPathsQuoteShortPrefixes) {
    using Json = JsonInput::Json;
    EXPECT_EQ(JsonInput::Describe(Json("abc")), "string \"abc\"");
    EXPECT_EQ(JsonInput::Describe(Json::parse(R"({"x":1})")), "object {\"x\":1}");
    // A big value is cut at 40 characters without being written out whole.
    Json big = Json::array();
    for (int i = 0; i < 100000; ++i)
        big.push_back(i);
    EXPECT_EQ(JsonInput::Quote(big), "[0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,1...");
    EXPECT_EQ(JsonInput::Quote(Json(std::string(1000, 'y'))), "\"" + std::string(36, 'y') + "...");
    // Exactly at the quoting length a value is quoted whole; one character more and it is cut.
    EXPECT_EQ(JsonInput::Quote(Json(std::string(38, 'y'))), "\"" + std::string(38, 'y') + "\"");
    EXPECT_EQ(JsonInput::Quote(Json(std::string(39, 'y'))), "\"" + std::string(36, 'y') + "...");
    EXPECT_EQ(JsonInput::Member("$", std::string(40, 'k')), "$." + std::string(40, 'k'));
    EXPECT_EQ(JsonInput::Member("$", std::string(41, 'k')), "$[\"" + std::string(37, 'k') + "...\"]");
    // Cutting never splits a character.
    EXPECT_EQ(JsonInput::Quote(Json(std::string(35, 'a') + "\xC3\xA9\xC3\xA9")), "\"" + std::string(35, 'a') + "...");
    EXPECT_EQ(JsonInput::Member("$", "tiles"), "$.tiles");
    EXPECT_EQ(JsonInput::Member("$", "two words"), "$[\"two words\"]");
    EXPECT_EQ(JsonInput::Member("$", std::string(100, 'k')), "$[\"" + std::string(37, 'k') + "...\"]");
    EXPECT_EQ(JsonInput::Bytes(1023), "1023 bytes");
    EXPECT_EQ(JsonInput::Bytes(4u << 20), "4 MiB");
    EXPECT_EQ(JsonInput::Bytes(1536), "1.5 KiB");
}

class JsonInputFile : public testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("json-input-test-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        const auto path = folder / name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    static std::string ReadError(const std::filesystem::path& path, std::uintmax_t cap) {
        try {
            JsonInput::ReadFile(path, cap, "f.json");
        } catch (const JsonInputError& error) {
            return error.what();
        }
        return "(accepted)";
    }
};

TEST_F(JsonInputFile, RefusesMissingFoldersAndFilesAboveTheCap) {
    const auto path = Write("ok.json", "{\"a\":1}"); // 7 bytes
    EXPECT_EQ(JsonInput::ReadFile(path, 7)["a"], 1);
    EXPECT_EQ(ReadError(path, 6), "f.json: 7 bytes is larger than the 6 bytes this document may have");
    EXPECT_EQ(ReadError(folder, kCap), "f.json: is a folder, not a file");
    EXPECT_EQ(ReadError(folder / "missing.json", kCap), "f.json: cannot open " + (folder / "missing.json").string());
    EXPECT_THAT(ReadError(Write("deep.json", Nested(100000)), kCap), HasSubstr("f.json: $[0]"));
    // A named pipe or a device is refused before it is opened: reading one would block start-up
    // for ever (a pipe nobody writes) or never end (/dev/zero).
    const auto fifo = folder / "pipe.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_EQ(ReadError(fifo, 7), "f.json: is not a regular file");
    EXPECT_EQ(ReadError("/dev/zero", 7), "f.json: is not a regular file");
    // Where a stream is meant, it is read with the cap holding while it is read.
    for (const auto& [text, message] : {std::pair<std::string, std::string>{"[1,2,3]", "[1,2,3]"},
                                        {"[1,2,3] ", "f.json: more than the 7 bytes this document may have"}}) {
        std::thread writer([&, text = text] { std::ofstream(fifo, std::ios::binary) << text; });
        std::string read;
        try {
            read = JsonInput::ReadText(fifo, 7, "f.json", JsonInput::Streams::Allowed);
        } catch (const JsonInputError& error) {
            read = error.what();
        }
        writer.join();
        EXPECT_EQ(read, message) << text;
    }
    // A link is followed: to a file it reads the file, dangling it is a missing file.
    std::filesystem::create_symlink(path, folder / "link.json");
    EXPECT_EQ(JsonInput::ReadFile(folder / "link.json", 7)["a"], 1);
    std::filesystem::create_symlink(folder / "gone.json", folder / "dangling.json");
    EXPECT_EQ(ReadError(folder / "dangling.json", kCap), "f.json: cannot open " + (folder / "dangling.json").string());
    // Without a source name the path names the file.
    try {
        JsonInput::ReadFile(folder / "missing.json", kCap);
        FAIL();
    } catch (const JsonInputError& error) {
        EXPECT_EQ(std::string(error.what()), (folder / "missing.json").string() + ": cannot open the file");
    }
}

} // namespace

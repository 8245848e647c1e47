/*
 * Checks the conversion between structs and JSON text, which rests on one VisitFields method per
 * struct. That method hands names and member references to a visitor, which either writes the
 * members or fills them from the text. The tests compare exact texts, read into objects that
 * already hold other values, and check that error messages carry the path of the member that
 * failed.
 */
#include "framework/prefs/JsonFields.h"

#include <gtest/gtest.h>

using namespace Loomkit::Utils::Structures;

namespace {

// Stored as its number, as in "mode":1 below, so changing these values would change the meaning of
// texts already written.
enum class Mode { Off = 0, On = 1 };

struct Entry {
    int stars = 0;
    bool isTutorial = false;
    template <typename Fields> void VisitFields(Fields& fields) { fields("stars", stars)("isTutorial", isTutorial); }
};

struct Record {
    int version = 2;
    // Written as 0.1, the short form of the float, and not as the longer digits it has when
    // widened to double.
    float volume = 0.1f;
    std::string name = "default";
    std::vector<Entry> entries;
    std::optional<int> best;
    Mode mode = Mode::On;
    std::map<std::string, int> counters;
    template <typename Fields> void VisitFields(Fields& fields) {
        fields("version", version)("volume", volume)("name", name)("entries", entries)("best", best)("mode", mode)(
            "counters", counters);
    }
};

struct Authored {
    std::string kind;
    int seed = 0;
    // Required returns the visitor, so the chain can go on. A missing kind is an error, while a
    // missing seed keeps its 0.
    template <typename Fields> void VisitFields(Fields& fields) { fields.Required("kind", kind)("seed", seed); }
};

TEST(JsonFields, WritesCompactlyInDeclarationOrderAndReadsBack) {
    Record record;
    record.entries = {{3, true}, {1, false}};
    // The map sorts by key, so "a" is written before "b" although it was inserted second.
    record.counters = {{"b", 2}, {"a", 1}};
    const std::string text = ToJsonText(record);
    EXPECT_EQ(text, R"({"version":2,"volume":0.1,"name":"default","entries":[{"stars":3,"isTutorial":true},)"
                    R"({"stars":1,"isTutorial":false}],"best":null,"mode":1,"counters":{"a":1,"b":2}})");
    Record read;
    // Filled with more entries than the text has, and with a best value. Reading must replace the
    // list instead of appending to it, and null must empty the optional.
    read.entries = {{9, true}, {9, true}, {9, true}};
    read.best = 4;
    ReadJsonText(text, read);
    EXPECT_EQ(ToJsonText(read), text);
}

TEST(JsonFields, ReadingOverwritesOnlyMembersPresent) {
    Record record;
    record.entries = {{5, false}};
    // The unknown member is skipped with everything nested in it. The entries are absent from the
    // text, so the one set above stays.
    ReadJsonText(R"({"name":"changed","unknown":{"deep":[1,2]},"best":7})", record);
    EXPECT_EQ(record.name, "changed");
    EXPECT_EQ(record.best, 7);
    EXPECT_EQ(record.version, 2);
    ASSERT_EQ(record.entries.size(), 1u);
    EXPECT_EQ(record.entries[0].stars, 5);
}

TEST(JsonFields, ErrorsNameTheJsonPath) {
    struct Case {
        const char* text;
        const char* message;
    };
    // A path starts at $ and uses zero-based indexes, so the second entry is entries[1]. Values
    // are not converted to fit: "2" is not taken as a number, 1.5 is not rounded, and 3000000000
    // is above 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {R"({"version":"2"})", "$.version: expected an integer, found a string"},
        {R"({"entries":[{"stars":1},{"stars":1.5}]})", "$.entries[1].stars: expected an integer, found a number with "
                                                       "a fraction"},
        {R"({"entries":{}})", "$.entries: expected an array, found an object"},
        {R"({"volume":true})", "$.volume: expected a number, found a boolean"},
        {R"({"version":3000000000})", "$.version: integer out of range"},
        {R"({"counters":{"a":"x"}})", "$.counters.a: expected an integer, found a string"},
        {R"([1,2])", "$: expected an object, found an array"},
    };
    for (const Case& c : cases) {
        // A new record for each case, so nothing read before one error can affect the next.
        Record record;
        try {
            ReadJsonText(c.text, record);
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
    Authored authored;
    try {
        // The last argument is the path of this object within a larger document, and the error
        // message continues from it.
        ReadJsonObject(OrderedJson::parse(R"({"seed":4})"), authored, "$.packs[0]");
        ADD_FAILURE() << "a missing required member must fail";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "$.packs[0].kind: missing required member");
    }
    // Text that is not JSON throws the same exception type as a member that doesn't fit, so one
    // catch covers both.
    EXPECT_THROW(ReadJsonText("{not json", authored), std::invalid_argument);
}

struct Theme {
    Loom::Color normal;
    // The alpha of 0x80 forces the eight-digit form, while the opaque default of normal is written
    // with six.
    Loom::Color shade = Loom::Color::FromRGBA8(0x12, 0xAB, 0xEF, 0x80);
    template <typename Fields> void VisitFields(Fields& fields) { fields("normal", normal)("shade", shade); }
};

TEST(JsonFields, ColoursAreHexTextOpaqueOnesWithoutAlpha) {
    Theme theme;
    EXPECT_EQ(ToJsonText(theme), R"({"normal":"#FFFFFF","shade":"#12ABEF80"})");
    // Lower case and a missing # are accepted. The pairs ff, 80, 00, 40 give 255, 128, 0, 64, and
    // without a fourth pair the colour is opaque.
    ReadJsonText(R"({"normal":"#ff800040","shade":"00ff00"})", theme);
    EXPECT_EQ(theme.normal, Loom::Color::FromRGBA8(255, 128, 0, 64));
    EXPECT_EQ(theme.shade, Loom::Color::FromRGBA8(0, 255, 0));
    for (const char* bad : {R"({"normal":"#12345"})", R"({"normal":"#GG0000"})", R"({"normal":16777215})"}) {
        try {
            ReadJsonText(bad, theme);
            ADD_FAILURE() << "no error for " << bad;
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), R"($.normal: expected a colour "#RRGGBB" or "#RRGGBBAA")") << bad;
        }
    }
    // Still the last colour read successfully: a text that fails to convert leaves the member as
    // it was.
    EXPECT_EQ(theme.normal, Loom::Color::FromRGBA8(255, 128, 0, 64));
}

} // namespace

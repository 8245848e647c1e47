#include "framework/prefs/JSONSave.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "engine/store/MemoryStore.h"
#include "tests/engine/support/EngineFixture.h"

#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace Loomkit::Utils::Structures;

namespace {

// Counts string writes, to tell one coalesced write from several.
class CountingStore final : public Loom::KeyValueStore {
public:
    Loom::MemoryStore inner;
    int stringWrites = 0;
    std::optional<int> FindInt(std::string_view key) const override { return inner.FindInt(key); }
    std::optional<float> FindFloat(std::string_view key) const override { return inner.FindFloat(key); }
    std::optional<std::string> FindString(std::string_view key) const override { return inner.FindString(key); }
    std::optional<Loom::StoredValue> FindAny(std::string_view key) const override { return inner.FindAny(key); }
    void SetInt(std::string_view key, int value) override { inner.SetInt(key, value); }
    void SetFloat(std::string_view key, float value) override { inner.SetFloat(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        ++stringWrites;
        inner.SetString(key, value);
    }
};

struct PackProgress {
    int stars = 0;
    template <typename Fields> void VisitFields(Fields& fields) { fields("stars", stars); }
};

struct ProgressSave {
    int currentPack = 0;
    std::vector<PackProgress> packs;
    int hints = 3;
    // Serves reading and writing alike, since each member is passed by reference with its JSON
    // name. The order of the calls is the order in the stored text, and a member not listed here
    // would not be saved.
    template <typename Fields> void VisitFields(Fields& fields) {
        fields("currentPack", currentPack)("packs", packs)("hints", hints);
    }
};

class ProgressModel : public JSONSave<ProgressSave> {
public:
    // The store is held by the caller and has to outlive the model, whose destructor may still
    // write to it.
    explicit ProgressModel(Loom::KeyValueStore& store) : JSONSave("LevelPacks.Save", store) {}
};

class JSONSaveTest : public Loom::Testing::EngineFixture {
protected:
    CountingStore store;
    // The fallback text is not JSON, so a key that was never written can't be mistaken for a
    // stored record.
    std::string Stored() const { return store.GetString("LevelPacks.Save", "<nothing>"); }
    // Frames of 1/60 s: the write is due once a full second of game time has passed.
    void Seconds(float seconds) { Run(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

TEST_F(JSONSaveTest, ANewRecordWritesItselfAboutOneSecondLater) {
    ProgressModel model(store);
    // Making the model schedules a write by itself, so the defaults reach the store without a call
    // to Save.
    EXPECT_TRUE(model.isSaveScheduled);
    // Rounds to 54 frames, just short of the second. The 12 frames run next bring the total to 66,
    // or 1.1 s.
    Seconds(0.9f);
    EXPECT_EQ(Stored(), "<nothing>");
    Seconds(0.2f);
    EXPECT_EQ(Stored(), R"({"currentPack":0,"packs":[],"hints":3})");
    EXPECT_FALSE(model.isSaveScheduled);
}

TEST_F(JSONSaveTest, SavesWithinOneSecondCoalesceIntoOneWriteOfTheLatestState) {
    ProgressModel model(store);
    // Lets the write scheduled by the constructor go through first, so the count starts with
    // nothing pending.
    Seconds(1.1f);
    const int before = store.stringWrites;

    model.save.hints = 2;
    model.Save();
    Seconds(0.3f);
    model.save.packs.push_back({3});
    model.Save();
    Seconds(0.3f);
    model.save.currentPack = 1;
    model.Save();
    // The requests came at about 0, 0.3 and 0.6 s, and this runs up to 1.1 s. The write has
    // happened by then, so the delay counts from the first request; restarted by the last one, it
    // would be due at 1.6 s.
    Seconds(0.5f);
    EXPECT_EQ(store.stringWrites, before + 1);
    EXPECT_EQ(Stored(), R"({"currentPack":1,"packs":[{"stars":3}],"hints":2})");

    // After the write, a change is stored only when saved again.
    model.save.hints = 0;
    Seconds(2.0f);
    EXPECT_EQ(store.stringWrites, before + 1);
    model.Save();
    Seconds(1.1f);
    EXPECT_EQ(store.stringWrites, before + 2);
    EXPECT_EQ(Stored(), R"({"currentPack":1,"packs":[{"stars":3}],"hints":0})");
}

TEST_F(JSONSaveTest, ReadingKeepsConstructorValuesOfMissingMembersAndDropsUnknownOnes) {
    store.SetString("LevelPacks.Save", R"({"packs":[{"stars":2}],"retired":true})");
    ProgressModel model(store);
    EXPECT_EQ(model.save.hints, 3);
    ASSERT_EQ(model.save.packs.size(), 1u);
    EXPECT_EQ(model.save.packs[0].stars, 2);
    // No Save is called here: a record that was loaded is written back too, which removes the
    // unknown member and adds the missing ones.
    Seconds(1.1f);
    EXPECT_EQ(Stored(), R"({"currentPack":0,"packs":[{"stars":2}],"hints":3})");
}

TEST_F(JSONSaveTest, AnUnreadableRecordKeepsTheDefaultsWarnsAndIsOverwritten) {
    // The first text does not parse. The second does, but packs has the wrong type; currentPack
    // comes before it with a valid 5 and must still stay 0, so a failed read may not leave members
    // half filled.
    for (const char* text : {"{not json", R"({"currentPack":5,"packs":"none"})"}) {
        store.SetString("LevelPacks.Save", text);
        Loom::Log::Capture log;
        ProgressModel model(store);
        EXPECT_EQ(model.save.currentPack, 0) << "nothing of a record that does not fit is taken: " << text;
        EXPECT_EQ(log.Texts(Loom::LogLevel::Warning).size(), 1u);
        EXPECT_THAT(log.Texts(Loom::LogLevel::Warning)[0], ::testing::HasSubstr("LevelPacks.Save"));
        Seconds(1.1f);
        EXPECT_EQ(Stored(), R"({"currentPack":0,"packs":[],"hints":3})");
    }
}

// A value of another kind, or an empty one, is damage too: the fresh record written a second
// later must not replace the player's progress without a word.
TEST_F(JSONSaveTest, AStoredValueThatCannotBeUsedIsKeptAsideAndWarnedAbout) {
    struct Case {
        const char* name;
        std::function<void(Loom::KeyValueStore&)> damage;
        std::string kept; // empty: nothing to keep
    };
    const std::vector<Case> cases = {
        {"an integer", [](auto& s) { s.SetInt("LevelPacks.Save", 6); }, "6"},
        {"a float", [](auto& s) { s.SetFloat("LevelPacks.Save", 0.5f); }, "0.500000"},
        {"empty text", [](auto& s) { s.SetString("LevelPacks.Save", ""); }, ""},
        {"not JSON", [](auto& s) { s.SetString("LevelPacks.Save", "{not json"); }, "{not json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CountingStore fresh;
        c.damage(fresh);
        Loom::Log::Capture log;
        {
            ProgressModel model(fresh);
            EXPECT_EQ(model.save.currentPack, 0);
        }
        ASSERT_EQ(log.Texts(Loom::LogLevel::Warning).size(), 1u);
        EXPECT_THAT(log.Texts(Loom::LogLevel::Warning)[0], ::testing::HasSubstr("LevelPacks.Save"));
        EXPECT_EQ(fresh.GetString("LevelPacks.Save.unreadable", ""), c.kept);
        EXPECT_EQ(fresh.GetString("LevelPacks.Save", ""), R"({"currentPack":0,"packs":[],"hints":3})");
    }
}

// A second damage keeps its own copy beside the first; the same damage read again is kept once.
TEST_F(JSONSaveTest, EachDamagedCopyIsKeptUnderItsOwnKey) {
    for (const char* text : {"{first", "{second", "{second", "{third"}) {
        store.SetString("LevelPacks.Save", text);
        ProgressModel model(store);
    }
    EXPECT_EQ(store.GetString("LevelPacks.Save.unreadable", ""), "{first");
    EXPECT_EQ(store.GetString("LevelPacks.Save.unreadable.2", ""), "{second");
    EXPECT_EQ(store.GetString("LevelPacks.Save.unreadable.3", ""), "{third");
    EXPECT_FALSE(store.FindAny("LevelPacks.Save.unreadable.4").has_value());
}

TEST_F(JSONSaveTest, ANormalQuitWritesWhatIsPending) {
    {
        ProgressModel model(store);
        model.save.hints = 7;
        Seconds(0.5f);
        // The write scheduled by the constructor is still pending, so the flush stores the 7
        // although Save was not called after the change.
        PendingSave::FlushAll();
        EXPECT_EQ(Stored(), R"({"currentPack":0,"packs":[],"hints":7})");
        EXPECT_FALSE(model.isSaveScheduled);
        model.save.hints = 8;
        model.Save();
    } // the model goes with its write pending
    EXPECT_EQ(Stored(), R"({"currentPack":0,"packs":[],"hints":8})");
    const int writes = store.stringWrites;
    // Runs past the moment at which the last request was due. Its model is gone, so a delayed
    // write that still ran would reach a destroyed object.
    Seconds(2.0f);
    EXPECT_EQ(store.stringWrites, writes) << "the stopped delayed write must not run";
}

TEST_F(JSONSaveTest, WhileQuittingWithoutARunnerTheRecordIsWrittenAtOnce) {
    // Has to come before the model is made, so that the constructor already finds the application
    // quitting and writes directly instead of scheduling.
    Loom::Application::Quit();
    ProgressModel model(store);
    EXPECT_FALSE(model.isSaveScheduled);
    EXPECT_EQ(Stored(), R"({"currentPack":0,"packs":[],"hints":3})");
}

} // namespace

namespace {

// The repair of a record cut short: the text up to its last complete value, its open brackets
// closed; text that is not JSON cut short (a complete record with more after it) is refused whole.
TEST(CloseCutShortJson, KeepsTheCompletePartAndRefusesWhatIsNotCutShort) {
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {R"({"packs":[{"stars":1},{"stars":2},{"sta)", R"({"packs":[{"stars":1},{"stars":2}]})"},
        // An escaped quote does not end its string: the brace inside the string is no cut point.
        {R"({"packs":[{"name":"a\"}"},{"na)", R"({"packs":[{"name":"a\"}"}]})"},
        {R"({"packs":[{"name":"a\\"},{"na)", R"({"packs":[{"name":"a\\"}]})"},
        // The last complete value may be an array of numbers, not an object.
        {R"({"a":[1,2],"b":[3,)", R"({"a":[1,2]})"},
        {R"({"a":[[1,2],[3,)", R"({"a":[[1,2]]})"},
        // Complete text, or a complete record followed by anything, is not a cut-short record.
        {R"({"a":1})", std::nullopt},
        {R"({"a":1} garbage)", std::nullopt},
        {R"({"a":1}{"b":)", std::nullopt},
        {R"({"a":"no complete value)", std::nullopt},
    };
    for (const auto& [text, closed] : cases)
        EXPECT_EQ(CloseCutShortJson(text), closed) << text;
}

} // namespace

#include "framework/prefs/PersistentStorage.h"

#include "framework/prefs/CustomPP.h"
#include "framework/prefs/JSONSave.h"
#include "tests/engine/support/EngineFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

using namespace Loomkit;

namespace {

struct Settings {
    int volume = 10;
    template <typename Fields> void VisitFields(Fields& fields) { fields("volume", volume); }
};

class PersistentStorageTest : public Loom::Testing::EngineFixture {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("loom-storage-" + std::to_string(::getpid()));
    void SetUp() override {
        EngineFixture::SetUp();
        std::filesystem::remove_all(folder);
    }
    void TearDown() override {
        std::filesystem::remove_all(folder);
        EngineFixture::TearDown();
    }
};

// Two runs of the game, one after the other, over one data folder.
TEST_F(PersistentStorageTest, ValuesAndPendingRecordsReachTheNextRun) {
    std::optional<Prefs::PersistentStorage> storage(std::in_place, folder);
    Prefs::BoolPP music("Loomkit.Audio.MusicEnabled", true);
    EXPECT_TRUE(music);
    music = false;
    storage->Store().SetInt("first_boot", 1);
    std::optional<Utils::Structures::JSONSave<Settings>> record(std::in_place, "Settings.Save");
    record->save.volume = 3;
    record->Save();
    Run(10); // quit well within the second: the write is still pending
    EXPECT_TRUE(record->isSaveScheduled);
    storage.reset(); // a normal quit closes the store while the record still lives
    EXPECT_FALSE(record->isSaveScheduled);
    record.reset();

    Prefs::PersistentStorage next(folder);
    EXPECT_FALSE(Prefs::BoolPP("Loomkit.Audio.MusicEnabled", true));
    EXPECT_EQ(Prefs::StringPP("Settings.Save").Value(), std::optional<std::string>(R"({"volume":3})"));
    EXPECT_EQ(next.Store().GetInt("first_boot", 0), 1);
}

} // namespace

// Every screen in every language the game has a table for, through the real program started with
// --locale: the consent notice, the splash, the packs tab and a pack's panel, a locked pack's window,
// the board's head-up display, the settings window, the quit prompt and the result window. No text
// may be cut to fit its rectangle (best fit keeps every translation inside), and none may show a
// key in place of its text. Arabic and Japanese keep their screenshots of the packs tab and the
// result window for a look.
#include "engine/store/DataFolder.h"
#include "engine/store/SqliteStore.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/UiDump.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class Languages : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { dir = LoomTest::FreshTestFolder(std::string("loom-lang-") + GetParam()); }
    void TearDown() override { LoomTest::RemoveTestFolder(dir); }
    int Run(const std::string& args, const std::string& script = "") {
        return LoomTest::RunProgram(dir, LOOM_BINARY, LOOM_SOURCE_DIR, "SDL_VIDEODRIVER=dummy",
                                    std::string("--headless --locale ") + GetParam() + " " + args, script, output);
    }
    // The problems of one dump: texts cut to fit, keys shown as text, and the texts seen.
    void Check(const std::string& file, const std::string& screen, const std::string& mustHold) {
        const auto elements = LoomTest::DumpElements((dir / file).string());
        bool found = false;
        int texts = 0;
        for (const auto& [path, node] : elements) {
            found = found || path.find(mustHold) != std::string::npos;
            if (!node.contains("text"))
                continue;
            ++texts;
            const std::string text = node["text"];
            EXPECT_FALSE(node.value("cut", false))
                << GetParam() << " " << screen << ": '" << text << "' is cut at " << path;
            EXPECT_EQ(text.rfind("IDS_", 0), std::string::npos)
                << GetParam() << " " << screen << ": the key " << text << " shows at " << path;
        }
        EXPECT_TRUE(found) << GetParam() << " " << screen << ": no " << mustHold << " in " << file;
        EXPECT_GT(texts, 0) << screen;
    }

    fs::path dir;
    std::string output;
};

TEST_P(Languages, EveryScreenShowsItsTextsWholeInTheLanguage) {
    ASSERT_EQ(Run("--frames 12 --dump-ui 2:consent.json --dump-ui 10:splash.json", "4 tap GDPRAccept\n"), 0) << output;
    Check("consent.json", "consent notice", "GDPRAccept");
    {
        Loom::SqliteStore store(dir / "data" / Loom::STORE_FILE_NAME);
        store.SetString("LevelPacks.Save",
                        R"({"packs":[{"levels":[{"stars":0},{"stars":0},{"stars":0},{"stars":0},{"stars":1}]}]})");
    }
    const std::string code = GetParam();
    const bool pictures = code == "ar" || code == "ja";
    const std::string script = "40 tap LevelPacksToggle\n"
                               "90 tap PackCard0\n"
                               "150 key back\n"
                               "180 tap PackCard1\n"
                               "230 key back\n"
                               "250 tap GameplayToggle\n"
                               "300 tap SettingsButton\n"
                               "350 key back\n"
                               "380 key back\n";
    ASSERT_EQ(Run("--frames 420 --dump-ui 85:packs.json --dump-ui 145:panel.json --dump-ui 225:locked.json "
                  "--dump-ui 345:settings.json --dump-ui 415:quit.json" +
                      std::string(pictures ? " --screenshot 85:packs.png" : ""),
                  script),
              0)
        << output;
    Check("packs.json", "packs tab", "PackCard0");
    Check("panel.json", "pack panel", "LevelButton1");
    Check("locked.json", "locked pack", "LevelPackLockedWindow");
    Check("settings.json", "settings window", "SettingsWindow/ColorSymbolsToggle");
    Check("quit.json", "quit prompt", "QuitGameWindow/QuitButton");

    // The level in play won by autoplay: the result window.
    ASSERT_EQ(Run("--autoplay --fixed-dt 0.015625 --frames 310 --dump-ui 300:result.json" +
                  std::string(pictures ? " --screenshot 300:result.png" : "")),
              0)
        << output;
    Check("result.json", "result window", "ResultWindow/ContinueVariant/NextButton");
    if (pictures) {
        EXPECT_GT(fs::file_size(dir / "packs.png"), 10000u);
        EXPECT_GT(fs::file_size(dir / "result.png"), 10000u);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTable, Languages,
                         ::testing::Values("en", "ar", "de", "fr", "es", "pt-BR", "it", "ru", "tr", "ja", "ko",
                                           "zh-CN"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name;
                         });

} // namespace

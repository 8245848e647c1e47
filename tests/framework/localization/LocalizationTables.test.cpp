/*
 * Reads the program's real language tables from the source tree and checks that they agree with
 * each other. The keys of the English table are the measure, and every table is compared with them
 * in both directions. A missing key, an extra key or an empty text is reported with its file and
 * key.
 */
#include "engine/base/Log.h"
#include "framework/localization/LocalizationConfig.h"

#include <algorithm>
#include <filesystem>
#include <gtest/gtest.h>
#include <set>

using namespace Loomkit::Localization;

namespace {

// The game's own tables, as the program reads them.
TEST(LocalizationTables, EveryLanguageHasExactlyTheEnglishKeysWithATextEach) {
    const std::filesystem::path folder = std::filesystem::path(LOOM_SOURCE_DIR) / "content" / "localization";
    LocalizationConfig config;
    Loom::Log::Capture log;
    config.ImportFolder(folder);
    // A repeated key or a malformed line is skipped with a warning, so a table could lose texts
    // while the rest still loads.
    EXPECT_EQ(log.Texts(Loom::LogLevel::Warning), std::vector<std::string>{}) << "every line of every table reads";

    std::set<std::string> codes;
    for (const LanguageData& data : config.languages)
        codes.insert(data.language.ToCode());
    for (const char* code : {"en", "ar", "de", "fr", "es", "pt-br", "it", "ru", "tr", "ja", "ko", "zh-cn"})
        EXPECT_TRUE(codes.contains(code)) << "no table " << code << ".csv";

    const LanguageData* english = config.GetLanguageData(Language::EN, false);
    // Fatal, because the pointer is followed next.
    ASSERT_NE(english, nullptr);
    std::set<std::string> keys;
    for (const IDSData& entry : english->idsList)
        keys.insert(entry.key);
    for (const LanguageData& data : config.languages) {
        const std::string file = data.language.ToCode() + ".csv";
        std::set<std::string> own;
        for (const IDSData& entry : data.idsList) {
            own.insert(entry.key);
            EXPECT_TRUE(keys.contains(entry.key)) << file << ": key " << entry.key << " is not in en.csv";
            // A lookup replaces an empty text with the English one without a message, so the gap
            // would be easy to miss on screen.
            EXPECT_FALSE(entry.value.empty()) << file << ": key " << entry.key << " has no text";
        }
        for (const std::string& key : keys)
            EXPECT_TRUE(own.contains(key)) << file << ": key " << key << " of en.csv is missing";
    }
}

} // namespace

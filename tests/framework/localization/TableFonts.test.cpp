#include "engine/sdl/SdlFontEngine.h"
#include "engine/sdl/SdlPlatform.h"
#include "framework/localization/LocalizationConfig.h"
#include "framework/localization/LocalizationModel.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

using namespace Loomkit::Localization;

namespace {

std::vector<char32_t> CodePoints(const std::string& utf8) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto c = static_cast<unsigned char>(utf8[i]);
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
        for (std::size_t k = 1; k < n && i + k < utf8.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Every character of every table, as the screens draw it (Arabic shaped into presentation forms),
// has a face with its glyph in every interface font: the display face has no Arabic and no CJK, so
// those come from the fallbacks, never as boxes. Latin letters come from the font's own face.
TEST(TableFonts, EveryCharacterOfEveryLanguageIsDrawnByAFaceThatHasIt) {
    Loom::PlatformOptions options;
    options.headless = true;
    std::optional<Loom::SdlPlatform> platform;
    platform.emplace(options);
    auto* fonts = dynamic_cast<Loom::SdlFontEngine*>(Loom::FontEngine::Current());
    ASSERT_NE(fonts, nullptr);

    LocalizationConfig config;
    config.ImportFolder(std::filesystem::path(LOOM_SOURCE_DIR) / "content" / "localization");
    ASSERT_GE(config.languages.size(), 12u);
    for (LanguageData& data : config.languages)
        for (const IDSData& entry : data.idsList) {
            const std::string shown =
                data.language == Language::AR ? LocalizationModel::ParseForArabic(entry.value) : entry.value;
            for (const char32_t cp : CodePoints(shown)) {
                if (cp == '\n')
                    continue;
                for (const Loom::UiFont font :
                     {Loom::UiFont::Body, Loom::UiFont::BodyBold, Loom::UiFont::Display, Loom::UiFont::DisplayBold})
                    EXPECT_GE(fonts->FaceOf(font, cp), 0)
                        << data.language.ToCode() << ".csv " << entry.key << ": U+" << std::hex
                        << static_cast<unsigned>(cp) << " has no face in font " << static_cast<int>(font);
            }
        }
    // The display face draws Latin itself and hands Arabic and Japanese to the fallbacks.
    const int display = fonts->FaceOf(Loom::UiFont::Display, 'A');
    EXPECT_NE(fonts->FaceOf(Loom::UiFont::Display, 0xFEB3), display) << "Arabic from a face that has it";
    EXPECT_NE(fonts->FaceOf(Loom::UiFont::Display, 0x65E5), display) << "Japanese from a face that has it";
}

} // namespace

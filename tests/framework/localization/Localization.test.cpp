/*
 * Checks the way from a language code and a table's text to the string that is shown. Codes and
 * device locales are parsed first, then table lines, then keys are looked up with English as the
 * fallback, and last Arabic is shaped for drawing. Lookups go through a Tables value, which joins
 * parsed tables and a settable language to a model. Log captures let the tests compare the exact
 * messages along with the results, so a changed wording fails here too.
 */
#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "framework/localization/ArabicShaping.h"
#include "framework/localization/ILanguageProvider.h"
#include "framework/localization/LocalizationConfig.h"
#include "framework/localization/LocalizationModel.h"

#include <gtest/gtest.h>

using namespace Loomkit::Localization;
using Loom::Log;
using Loom::LogLevel;

namespace {

// The model asks this for the language, so a test sets current before its first lookup; left alone
// it is a default Language, which equals NONE.
struct FixedProvider : ILanguageProvider {
    Language current;
    Language GetCurrentLanguage() override { return current; }
};

// A model over a few tables and a provider whose language a test sets.
struct Tables {
    LocalizationConfig config;
    FixedProvider provider;
    LocalizationModel model;
    explicit Tables(std::initializer_list<std::pair<const char*, const char*>> tables) {
        for (const auto& [code, text] : tables)
            config.Parse(Language::FromCode(code), text, std::string(code) + ".csv");
        // The model works on the addresses of this object's own members, so a Tables must stay
        // where it was built: the model of a copy would still point into the first one. The model
        // is declared last and therefore destroyed first, while both are still there.
        model.languageProvider = &provider;
        model.config = &config;
    }
};

TEST(Language, CodesAndTheLooseRegionEquality) {
    struct Case {
        const char* code;
        const char* language;
        const char* region;
        const char* text;
    };
    // Case is folded to lower. Where underscores split the code a third part is dropped, as CN is
    // in zh_Hans_CN, but a hyphen after the underscore stays in the region, so de_DE-x gives the
    // region de-x.
    for (const Case& c :
         {Case{"en", "en", "", "en"}, Case{"pt-BR", "pt", "br", "pt-br"}, Case{"zh_Hans_CN", "zh", "hans", "zh-hans"},
          Case{"de_DE-x", "de", "de-x", "de-de-x"}, Case{"", "", "", ""}}) {
        const Language l = Language::FromCode(c.code);
        EXPECT_EQ(l.language, c.language) << c.code;
        EXPECT_EQ(l.region, c.region) << c.code;
        EXPECT_EQ(l.ToCode(), c.text) << c.code;
    }
    // A missing region matches every region of the same language, while two given regions must
    // agree. Equality like this cannot serve as the key comparison of a container.
    const auto eq = [](const char* a, const char* b) { return Language::FromCode(a) == Language::FromCode(b); };
    EXPECT_TRUE(eq("en", "en-us"));
    EXPECT_TRUE(eq("en-GB", "en"));
    EXPECT_TRUE(eq("EN-gb", "en-GB"));
    EXPECT_FALSE(eq("en-us", "en-gb")) << "not transitive: both equal en, not each other";
    EXPECT_FALSE(eq("pt-br", "pt-pt"));
    EXPECT_FALSE(eq("en", "ar"));
    EXPECT_TRUE(Language::NONE == Language());
    EXPECT_TRUE(Language::FromCode("ar-EG") != Language::EN);
    EXPECT_FALSE(Language::FromCode("ar-EG") != Language::AR);
}

TEST(DeviceLocale, TheFirstSetVariableCountsAndCOrPosixIsEnglish) {
    struct Case {
        const char* setting;
        const char* language;
        const char* region;
    };
    // The encoding after a dot and the modifier after an at sign are cut off before the rest is
    // split into language and region.
    for (const Case& c :
         {Case{"pt_BR.UTF-8", "pt", "br"}, Case{"de_DE@euro", "de", "de"}, Case{"ja", "ja", ""}, Case{"C", "en", ""},
          Case{"C.UTF-8", "en", ""}, Case{"POSIX", "en", ""}, Case{"", "en", ""}, Case{"ar-EG", "ar", "eg"}}) {
        const auto locale = Loom::Application::ParseLocale(c.setting);
        EXPECT_EQ(locale.language, c.language) << c.setting;
        EXPECT_EQ(locale.region, c.region) << c.setting;
    }
    const auto restore = [](const char* name, const char* before) {
        if (before != nullptr)
            ::setenv(name, before, 1);
        else
            ::unsetenv(name);
    };
    // The values are copied because setenv and unsetenv may invalidate what getenv returned. The
    // flags tell a variable that was set but empty from one that was not set, so each can be put
    // back exactly. The checks in between are EXPECTs, which do not return early, so the restoring
    // lines are reached even when one fails.
    const std::string all = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    const std::string messages = std::getenv("LC_MESSAGES") ? std::getenv("LC_MESSAGES") : "";
    const std::string lang = std::getenv("LANG") ? std::getenv("LANG") : "";
    const bool hadAll = std::getenv("LC_ALL"), hadMessages = std::getenv("LC_MESSAGES"), hadLang = std::getenv("LANG");
    ::setenv("LANG", "fr_FR.UTF-8", 1);
    ::setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
    ::setenv("LC_ALL", "", 1);
    EXPECT_EQ(Loom::Application::DeviceLocale().language, "ja") << "an empty LC_ALL does not count";
    ::setenv("LC_ALL", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Loom::Application::DeviceLocale().language, "ko");
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    // With both LC_ variables gone LANG is left, which completes the order: override, LC_ALL,
    // LC_MESSAGES, LANG.
    EXPECT_EQ(Loom::Application::DeviceLocale().language, "fr");
    Loom::Application::SetLocaleOverride("de");
    EXPECT_EQ(Loom::Application::DeviceLocale().language, "de") << "the run's --locale comes first";
    // The override outlasts this test, so without clearing it later tests in the process would see
    // German.
    Loom::Application::SetLocaleOverride(std::nullopt);
    restore("LC_ALL", hadAll ? all.c_str() : nullptr);
    restore("LC_MESSAGES", hadMessages ? messages.c_str() : nullptr);
    restore("LANG", hadLang ? lang.c_str() : nullptr);
}

TEST(LanguageData, ImportFormat) {
    Log::Capture log;
    LanguageData data;
    data.language = Language::EN;
    data.Parse("IDS_A,Plain\n"
               "\"IDS_B\",\"Quoted, with a comma\"\n"
               "IDS_C,Two\\nlines\r\n"
               "\n"
               "IDS_A,Second A\n"
               "no comma here\n"
               "IDS_D,a \"stray quote\n"
               "IDS_E,bad \xC3\x28 byte\n"
               ",no key\n"
               "IDS_F,\n"
               "IDS_G,He said \"hi\", twice",
               "en.csv");
    std::vector<std::pair<std::string, std::string>> entries;
    for (const IDSData& e : data.idsList)
        entries.emplace_back(e.key, e.value);
    // The first text of a repeated key wins, and a line without a key is dropped with no warning.
    // An empty text is still an entry. IDS_G loses its paired quotes and keeps the second comma,
    // since only the first comma outside quotes parts key from text.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{{"IDS_A", "Plain"},
                                                                         {"IDS_B", "Quoted, with a comma"},
                                                                         {"IDS_C", "Two\nlines"},
                                                                         {"IDS_F", ""},
                                                                         {"IDS_G", "He said hi, twice"}}));
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "[Localization] IDS with a key: 'IDS_A' already exists in a 'en' language data.",
                  "[Localization] en.csv:6: no comma between key and text; line skipped",
                  "[Localization] en.csv:7: a stray quote; line skipped",
                  "[Localization] en.csv:8: not UTF-8 text; line skipped",
              }));
}

TEST(LocalizationModel, LanguagesFallBackToEnglish) {
    const char* en = "IDS_PLAY,Play\nIDS_ONLY_EN,English only\nIDS_EMPTY,Empty elsewhere";
    const char* ar = "IDS_PLAY,\xD8\xA7\xD9\x84\xD8\xB9\xD8\xA8\nIDS_EMPTY,";
    struct Case {
        const char* device;
        const char* key;
        std::string expected;
        std::vector<std::string> infos, warnings;
    };
    const std::string fallbackPt =
        "[Localization] Localization for language: 'pt-br' not found. Falling back to: 'en'.";
    // pt-BR does not take the pt-pt table, since both regions are given and differ, so it falls
    // back to English with an info. A key missing from the chosen table gives a warning and the
    // English text, or the key itself when English lacks it too. An empty text also gives way to
    // the English one, but without a message.
    for (const Case& c : {
             Case{"en-GB", "IDS_PLAY", "Play", {}, {}},
             Case{"pt-BR", "IDS_PLAY", "Play", {fallbackPt}, {}},
             Case{"en",
                  "IDS_NONE",
                  "IDS_NONE",
                  {},
                  {"[Localization] IDS with a key: 'IDS_NONE' not found in a 'en' language data."}},
             Case{"ar",
                  "IDS_ONLY_EN",
                  "English only",
                  {},
                  {"[Localization] IDS with a key: 'IDS_ONLY_EN' not found in a 'ar' language data."}},
             Case{"ar", "IDS_EMPTY", "Empty elsewhere", {}, {}},
         }) {
        Tables t{{"en", en}, {"ar", ar}, {"pt-pt", "IDS_PLAY,Jogar"}};
        t.provider.current = Language::FromCode(c.device);
        // Opened after the tables are parsed, so it holds the messages of the lookups alone. Both
        // lookups share it, and a message repeated by the second would show as an extra entry.
        Log::Capture log;
        EXPECT_EQ(t.model.GetString(c.key), c.expected) << c.device << " " << c.key;
        EXPECT_EQ(t.model.GetString(c.key), c.expected) << "again";
        EXPECT_EQ(log.Texts(LogLevel::Info), c.infos) << c.device << " " << c.key << ": said once";
        EXPECT_EQ(log.Texts(LogLevel::Warning), c.warnings) << c.device << " " << c.key << ": said once";
    }
    Tables none{{"ar", ar}};
    none.provider.current = Language::FromCode("de");
    Log::Capture log;
    // With neither a German nor an English table, the key comes back, or the fallback if one is
    // given. Unlike the messages above, this error is logged on each lookup, hence two entries.
    EXPECT_EQ(none.model.GetString("IDS_PLAY"), "IDS_PLAY");
    EXPECT_EQ(none.model.GetString("IDS_PLAY", "fallback"), "fallback");
    EXPECT_EQ(log.Texts(LogLevel::Error),
              (std::vector<std::string>(2, "[Localization] Localization for language: 'de' not found and there is no "
                                           "localization for default language: 'en'.")));
}

// Code points as UTF-8, so the expected presentation forms read as numbers.
std::string Utf8(std::initializer_list<char32_t> cps) {
    // Writes one to three bytes, which covers code points up to U+FFFF. For 0x645 the upper bits
    // are 0x19 and the lower six 0x05, giving the bytes 0xD9 0x85.
    std::string out;
    for (char32_t cp : cps) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TEST(ParseForArabic, JoinsLettersAndOrdersThemRightToLeft) {
    struct Case {
        const char* name;
        std::string logical, visual;
    };
    // Reh does not join to the letter after it, so in the first word hah starts a new group and
    // takes its initial form although it stands in the middle.
    for (const Case& c : {
             // meem initial, reh final, hah initial, beh medial, alef final; read from the right.
             Case{"hello", Utf8({0x645, 0x631, 0x62D, 0x628, 0x627}), Utf8({0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3})},
             // seen initial, lam-alef as one final ligature, meem isolated (alef does not join on).
             Case{"peace", Utf8({0x633, 0x644, 0x627, 0x645}), Utf8({0xFEE1, 0xFEFC, 0xFEB3})},
             // Digits keep their order inside the right-to-left line.
             Case{"level 12", Utf8({0x645, 0x631, 0x62D, 0x628, 0x627, ' ', '1', '2'}),
                  Utf8({'1', '2', ' ', 0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3})},
             // So do Latin words.
             Case{"Loom word", Utf8({0x645, 0x631, 0x62D, 0x628, 0x627, ' ', 'L', 'o', 'o', 'm'}),
                  Utf8({'L', 'o', 'o', 'm', ' ', 0xFE8E, 0xFE92, 0xFEA3, 0xFEAE, 0xFEE3})},
         })
        EXPECT_EQ(ArabicShaping::ShapeLine(c.logical), c.visual) << c.name;

    // Two lines keep their order from top to bottom and end with a line break.
    const std::string hello = Utf8({0x645, 0x631, 0x62D, 0x628, 0x627});
    const std::string peace = Utf8({0x633, 0x644, 0x627, 0x645});
    // The order of lines depends on the routine: this one keeps the first line on top, while Shape
    // on the whole text puts it last. Text of several lines therefore cannot go to Shape in one
    // piece if it is to read from top to bottom.
    EXPECT_EQ(LocalizationModel::ParseForArabic(hello + "\n" + peace),
              ArabicShaping::ShapeLine(hello) + "\n" + ArabicShaping::ShapeLine(peace) + "\n");
    EXPECT_EQ(ArabicShaping::Shape(hello + "\n" + peace),
              ArabicShaping::ShapeLine(peace) + "\n" + ArabicShaping::ShapeLine(hello))
        << "the shaping routine reverses the lines, as it reverses the whole text";

    // An Arabic lookup comes back shaped; a backslash-n in the table makes two lines.
    Tables t{{"en", "IDS_X,x"}, {"ar", ("IDS_X," + hello + "\\n" + peace).c_str()}};
    // The region is absent from the table's code, so this also shows that ar-SA finds the ar table
    // and is shaped like plain ar.
    t.provider.current = Language::FromCode("ar-SA");
    EXPECT_EQ(t.model.GetString("IDS_X"),
              ArabicShaping::ShapeLine(hello) + "\n" + ArabicShaping::ShapeLine(peace) + "\n");
}

} // namespace

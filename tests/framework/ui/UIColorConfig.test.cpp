/*
 * Tests that the UI module registers its colour config by class name, that the shipped JSON can be
 * read into it, and that unknown members only cause a warning.
 */
#include "framework/ui/UIColorConfig.h"

#include "engine/base/Log.h"
#include "framework/config/ConfigClasses.h"
#include "framework/context/InjectionBinder.h"
#include "framework/ui/UIModule.h"

#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace Loomkit;

namespace {

TEST(UIColorConfig, TheModuleRegistersTheClassAndTheShippedThemeReads) {
    Context::InjectionBinder injection;
    // The registry is a singleton, so the module and the test both work with the same one.
    injection.BindSingleton<Config::ConfigClasses>();
    UI::UIModule module;
    module.injectionBinder = &injection;
    module.MapBindings();
    auto made = injection.GetInstance<Config::ConfigClasses>().Make("UIColorConfig");
    // Stops the test on a wrong type, which the static_cast further down relies on.
    ASSERT_NE(dynamic_cast<UI::UIColorConfig*>(made.get()), nullptr);

    std::ifstream in(std::string(LOOM_SOURCE_DIR) + "/content/config/UIColorConfig.json");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    made->ApplyJson(text.str());
    const auto& theme = static_cast<UI::UIColorConfig&>(*made);
    const Loom::Color colours[] = {theme.normalColor, theme.accentColor1, theme.accentColor2, theme.accentColor3};
    // Compares each of the six pairs once.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = i + 1; j < 4; ++j)
            EXPECT_NE(colours[i], colours[j]) << "theme colours " << i << " and " << j << " must differ";
}

// A misspelt member changes nothing: it is named in a warning, and the known ones are read.
TEST(UIColorConfig, UnknownMembersAreNamedInAWarning) {
    // The capture has to exist before the JSON is applied, or the warning would be missed.
    Loom::Log::Capture log;
    UI::UIColorConfig config;
    // "isRemote" is no colour but is a known member, so exactly one warning is expected.
    config.ApplyJson(R"({"normalColor":"#102030","accentColour1":"#FFFFFF","isRemote":true})");
    EXPECT_EQ(config.normalColor, Loom::Color::FromRGBA8(0x10, 0x20, 0x30));
    EXPECT_EQ(log.Texts(Loom::LogLevel::Warning),
              std::vector<std::string>{"[Config] UIColorConfig $.accentColour1: unknown member, ignored"});
    Loom::Log::Capture quiet;
    UI::UIColorConfig shipped;
    std::ifstream in(std::string(LOOM_SOURCE_DIR) + "/content/config/UIColorConfig.json");
    std::stringstream text;
    text << in.rdbuf();
    shipped.ApplyJson(text.str());
    EXPECT_TRUE(quiet.Texts(Loom::LogLevel::Warning).empty()) << "the shipped theme has no unknown member";
}

} // namespace

/*
 * Checks that a tab toggle takes its colours from the theme when its colour component is
 * registered as a view. The theme is bound in a bare injection binder, with no full context around
 * it.
 */
#include "framework/tabs/TabToggleColor.h"

#include "framework/context/MediationBinder.h"
#include "framework/tabs/TabToggle.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loom;

namespace {

class TabToggleColorTest : public Testing::EngineFixture {};

TEST_F(TabToggleColorTest, TheTabToggleTakesTheNormalColourAndTheFirstAccentWhenItRegisters) {
    Loomkit::UI::UIColorConfig theme;
    theme.normalColor = Color::FromRGBA8(120, 120, 140);
    theme.accentColor1 = Color::FromRGBA8(255, 200, 80);
    Loomkit::Context::InjectionBinder injection;
    injection.BindValue(theme);
    Loomkit::Context::MediationBinder mediation(injection);

    SceneObject& object = SceneObject::Create("Tab");
    auto& toggle = object.AddComponent<Loomkit::Tabs::TabToggle>();
    auto& themed = object.AddComponent<Loomkit::UI::TabToggleColor>();
    // Registration hands over the theme and sets the toggle's colours, so theme must be filled and
    // bound before this call.
    mediation.RegisterView(themed);
    EXPECT_EQ(toggle.normalColor, theme.normalColor);
    EXPECT_EQ(toggle.activeColor, theme.accentColor1);

    // Without a toggle on the same object there is nothing to colour, and registration throws
    // instead of passing silently.
    SceneObject& bare = SceneObject::Create("NoToggle");
    auto& misplaced = bare.AddComponent<Loomkit::UI::TabToggleColor>();
    EXPECT_THROW(mediation.RegisterView(misplaced), std::logic_error);
}

} // namespace

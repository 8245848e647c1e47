// A colour of the theme changed in its file shows on every element of every screen that takes
// that role, and on nothing else: the screens of the main interface, its windows, the pack list's
// copies and the start-up screens, built from the game's own builders and templates.
#include "app/FrameworkScene.h"
#include "app/ShellScenes.h"
#include "engine/base/JsonInput.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Graphic.h"
#include "framework/api/LoomApi.h"
#include "framework/ui/Theme.h"
#include "framework/windows/WindowFactory.h"
#include "progression/levelpackscreens/LevelPackScreenBuilder.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <set>

using namespace Loom;
using Loomkit::UI::Theme;

namespace {

// Far from every colour of the shipped theme.
constexpr const char* PROBE = "#7F10E0";

// Splits the check into two halves. Changed makes a theme that differs from the shipped one in a
// single role, and ProbedElements builds the screens and reports where the probe came out. Only
// the theme in force links the two, so a caller must hold a Theme::Scope around the ProbedElements
// call.
class ThemeRoles : public Testing::EngineFixture {
protected:
    // The consent notice reads the stored consent while it is built.
    ScopedSharedStore store{std::make_unique<MemoryStore>()};
    // The content folder has to be set before a test body runs, because Changed looks up the
    // shipped theme file through RunFolders::Content().
    void SetUp() override {
        EngineFixture::SetUp();
        RunFolders::Set({}, std::filesystem::path(LOOM_SOURCE_DIR) / "content");
        Loomkit::Api::LoomApi::Reset();
    }
    // Undoes SetUp in reverse order. The folders are process-wide, so leaving them set would let a
    // later test find this content folder.
    void TearDown() override {
        Loomkit::Api::LoomApi::Reset();
        RunFolders::Set({}, {});
        EngineFixture::TearDown();
    }

    // The shipped theme with the colour `role` set to the probe.
    static Theme Changed(const std::string& role) {
        JsonInput::Json document = JsonInput::ReadFile(Theme::FileIn(RunFolders::Content()), 1u << 20);
        // An EXPECT rather than an ASSERT, since a fatal gtest assertion cannot be used in a
        // function that returns a value. It matters because the assignment below would quietly add
        // a misspelled role as a new key.
        EXPECT_TRUE(document["colors"].contains(role)) << role;
        document["colors"][role] = PROBE;
        return Theme::FromJson(document, "changed theme");
    }

    // Builds every screen, then the name paths of the graphics (shown or not) drawn in the probe.
    static std::set<std::string> ProbedElements() {
        // The builders run inside this callback when the scene is loaded, so they take their
        // colours from the theme in force at that moment. Calling this again under another theme
        // builds the screens afresh.
        SceneManager::RegisterScene("ThemeRolesTest", [](Scene& scene) {
            BuildFrameworkScene(scene, {.tabs = true, .autoStartContext = false});
            BuildConsentScene(scene);
            BuildSplashScene(scene, {});
            // Gives the templates one parent, so that their paths start with "Copies/" and stay
            // apart from the elements the scene builders place themselves.
            SceneObject& copies = SceneObject::Create("Copies", scene);
            for (const auto* list : {&Loomkit::Windows::WindowResources::All()})
                for (const auto& window : *list)
                    window.recipe.Instantiate(&copies);
            // The factory is looked for as a direct child of each root, and roots without one are
            // passed over. Its templates are instantiated because they are recipes, not objects
            // that the walk below could reach.
            for (SceneObject* root : scene.GetRootObjects())
                if (auto* factory = root->FindChild("WindowFactory"))
                    for (const auto& window :
                         factory->RequireComponent<Loomkit::Windows::WindowFactory>().windowTemplates)
                        window.recipe.Instantiate(&copies);
            Loomkit::LevelPacks::LevelPackScreenBuilder::PackCardTemplate().Instantiate(&copies);
            Loomkit::LevelPacks::LevelPackScreenBuilder::LevelButtonTemplate().Instantiate(&copies);
        });
        SceneManager::LoadScene("ThemeRolesTest");
        const Color probe = *Color::FromHex(PROBE);
        std::set<std::string> found;
        // A lambda cannot name itself, so it receives itself as `self` in order to recurse. Paths
        // grow by one name per level: root "UI" with child "Backdrop" gives "UI/Backdrop".
        // Siblings of the same name share one entry in the set.
        const auto walk = [&](const auto& self, SceneObject& object, const std::string& path) -> void {
            for (const auto& component : object.Components())
                if (const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                    graphic && graphic->GetColor() == probe)
                    found.insert(path);
            for (std::size_t i = 0; i < object.GetChildCount(); ++i)
                self(self, object.GetChild(i), path + "/" + object.GetChild(i).GetName());
        };
        for (SceneObject* root : SceneManager::GetActiveScene().GetRootObjects())
            walk(walk, *root, root->GetName());
        return found;
    }
};

TEST_F(ThemeRoles, AChangedColourShowsOnEveryElementOfItsRoleAndNowhereElse) {
    const struct {
        const char* role;
        // Compared as a whole set, so both a missing element and an extra one fail the case. An
        // element that newly takes one of these roles must be added here.
        std::set<std::string> elements;
    } cases[] = {
        {"panel",
         {"Consent/SafeArea/GDPRWindow", "Copies/AsyncLoaderWindow", "Copies/CloudSaveLoadedWindow",
          "Copies/CloudSaveLoadedWindow/Body", "Copies/DailyBonusWindow", "Copies/LevelPackLockedWindow",
          "Copies/LevelPackLockedWindow/Body", "Copies/NoHintsWindow", "Copies/QuitGameWindow", "Copies/RaterWindow",
          "Copies/ResultWindow", "Copies/SettingsWindow", "Copies/StarPackLockedWindow",
          "Copies/StarPackLockedWindow/Body", "UI/Tabs/GameplayTab/HUD/GameplayButtons/RestartButton",
          "UI/Tabs/GameplayTab/HUD/SettingsButton", "UI/Tabs/LevelPacksTab/SafeArea/Header/HomeStars"}},
        {"confirm",
         {"Consent/SafeArea/GDPRWindow/GDPRAccept", "Copies/CloudSaveLoadedWindow/LoadCloudLevelButton",
          "Copies/DailyBonusWindow/ClaimButton", "Copies/LevelPackLockedWindow/OkButton",
          "Copies/NoHintsWindow/WatchAdButton", "Copies/QuitGameWindow/StayButton", "Copies/RaterWindow/RateButton",
          "Copies/ResultWindow/ContinueVariant/NextButton", "Copies/ResultWindow/WellDone",
          "Copies/SettingsWindow/CloseButton", "Copies/StarPackLockedWindow/OkButton",
          "UI/BackToGameArea/BackToGame/BackToGameButton"}},
        {"danger",
         {"Copies/QuitGameWindow/QuitButton", "UI/Tabs/GameplayTab/HUD/GameplayButtons/HintsButton/HintsCount"}},
        {"boardBackground", {"Consent/Background", "Splash/Background", "UI/Backdrop"}},
    };
    for (const auto& c : cases) {
        Theme::Scope theme(Changed(c.role));
        const std::set<std::string> found = ProbedElements();
        // Spells out the paths found, one to a line, so that a failure can be compared with the
        // table directly.
        std::string list;
        for (const auto& path : found)
            list += "\n" + path;
        EXPECT_EQ(found, c.elements) << c.role << ":" << list;
        // Clears the scene while the changed theme is still in force, as `theme` ends only with
        // the loop body. The next case then starts without the previous screens.
        SceneManager::Reset();
    }
    // The shipped theme draws nothing in the probe.
    EXPECT_TRUE(ProbedElements().empty());
}

} // namespace

// The windows of the level packs tab made from the game's own templates on the running main
// screen: the locked pack's window, the star pack's counter window and the window that offers
// the level cloud progress reached, each opened by the path the game opens it by and pressed by
// name through the input queue.
#include "bench/app/FrameworkSceneRun.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInspector.h"
#include "framework/api/LoomApi.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/levelpacks/CloudSaveLoadedWindow.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "progression/levelpackscreens/LevelPackLocked.h"
#include "progression/levelpackscreens/LevelPackWindowTexts.h"

#include <gtest/gtest.h>

using namespace Loom;
namespace Texts = Loomkit::LevelPacks::WindowTexts;

namespace {

class LevelPackWindowsTest : public ::testing::Test {
protected:
    // The facade's level in play starts unset in every test, so start-up loads the first level anew.
    struct FreshFacade {
        FreshFacade() { Loomkit::Api::LoomApi::Reset(); }
        ~FreshFacade() { Loomkit::Api::LoomApi::Reset(); }
    } facade;
    LoomBench::FrameworkSceneRun run;

    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            run.Frame();
    }
    static bool Visible(const std::string& name) { return UiInspector::FindVisible(name).has_value(); }
    // A press and a release at the centre of the visible element of that name, then the frames
    // a window needs to close.
    void Tap(const std::string& name) {
        const std::optional<Rect> visible = UiInspector::FindVisible(name);
        ASSERT_TRUE(visible) << name << " is not visible";
        InputSystem::Main().Queue().PushPointer(PointerEvent::Kind::Down, visible->Center());
        InputSystem::Main().Queue().PushPointer(PointerEvent::Kind::Up, visible->Center());
        Frames(60);
    }
    template <typename T> T& Get() { return run.Binder().GetInstance<T>(); }
    // The text of the shown element at that name path ("UI/WindowLayer/…").
    static std::string TextOf(const std::string& path) {
        for (Text* text : SceneManager::FindObjectsOfType<Text>()) {
            std::string at = text->GameObject().GetName();
            for (const SceneObject* up = text->GameObject().GetParent(); up != nullptr; up = up->GetParent())
                at = up->GetName() + "/" + at;
            if (at == path)
                return text->GetText();
        }
        return "<missing " + path + ">";
    }
};

TEST_F(LevelPackWindowsTest, ALockedPackSaysWhyInItsColourAndTheStarPackCountsTheStarsItNeeds) {
    auto& locked = Get<Loomkit::LevelPackLocked::ShowLevelPackLockedSignal>();
    locked.Dispatch(2);
    Frames(30);
    ASSERT_TRUE(Visible("LevelPackLockedWindow/OkButton"));
    const std::string window = "UI/WindowLayer/LevelPackLockedWindow/";
    EXPECT_EQ(TextOf(window + "Title"), Texts::LevelPackLocked::TITLE);
    EXPECT_EQ(TextOf(window + "Note"), Texts::LevelPackLocked::NOTE);
    const auto* shown = SceneManager::FindObjectOfType<Loomkit::LevelPackLocked::LevelPackLockedWindow>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->background->GetColor(), Get<Loomkit::LevelPacks::LevelPacksConfig>().GetPack(2)->color);
    Tap("LevelPackLockedWindow/OkButton");
    EXPECT_EQ(SceneManager::FindObjectOfType<Loomkit::Windows::Window>(), nullptr) << "OK closes it";

    // A fresh player has no stars; the first star level needs the configured number.
    locked.Dispatch(Loomkit::LevelPacks::StarPack::ID);
    Frames(30);
    ASSERT_TRUE(Visible("StarPackLockedWindow/OkButton"));
    const int needed = Get<Loomkit::LevelPacks::StarPackModel>().TotalStarsToNextLevel();
    EXPECT_GT(needed, 0);
    EXPECT_EQ(TextOf("UI/WindowLayer/StarPackLockedWindow/Counter"), "(★ 0/" + std::to_string(needed) + ")");
    EXPECT_EQ(TextOf("UI/WindowLayer/StarPackLockedWindow/Title"), Texts::StarPackLocked::TITLE);
    Tap("StarPackLockedWindow/OkButton");
    EXPECT_EQ(SceneManager::FindObjectOfType<Loomkit::Windows::Window>(), nullptr);
}

TEST_F(LevelPackWindowsTest, CloudProgressThatReachedAnotherLevelIsOfferedAndItsButtonLoadsThatLevel) {
    auto& packs = Get<Loomkit::LevelPacks::LevelPacksModel>();
    const Loomkit::Gameplay::LevelID start = Loomkit::Api::LoomApi::currentLevel;
    ASSERT_EQ(start, (Loomkit::Gameplay::LevelID{0, 0})) << "a fresh player starts in the first level";
    ASSERT_EQ(packs.CurrentLevel(), start);
    // Progress that names the level in play offers nothing.
    packs.OnLevelDataFetched();
    Frames(30);
    EXPECT_FALSE(Visible("CloudSaveLoadedWindow"));

    // The cloud's progress has the first level done: the second is the one to go on with.
    packs.SetLevelCompleted(0, 0, 0);
    const Loomkit::Gameplay::LevelID reached{0, 1};
    ASSERT_EQ(packs.CurrentLevel(), reached);
    packs.OnLevelDataFetched();
    Frames(30);
    ASSERT_TRUE(Visible("CloudSaveLoadedWindow/LoadCloudLevelButton"));
    EXPECT_EQ(TextOf("UI/WindowLayer/CloudSaveLoadedWindow/Title"), Texts::CloudSaveLoaded::TITLE);
    Tap("CloudSaveLoadedWindow/NotNowButton");
    EXPECT_FALSE(Visible("CloudSaveLoadedWindow"));
    EXPECT_EQ(Loomkit::Api::LoomApi::currentLevel, start) << "not now loads nothing";

    packs.OnLevelDataFetched();
    Frames(30);
    Tap("CloudSaveLoadedWindow/LoadCloudLevelButton");
    EXPECT_EQ(Loomkit::Api::LoomApi::currentLevel, reached);
    EXPECT_FALSE(Visible("CloudSaveLoadedWindow"));
}

} // namespace

// Taking, wearing and taking off skins through the skins screen's command, the previews drawn from
// the schemes, and the background that follows the tabs.
#include "economy/marketplace/MarketplaceViews.h"
#include "economy/marketplace/SkinPreview.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Image.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::Marketplace;

namespace {

// Every test presses skins on a real economy model wired by hand to the config and signal held
// here. The in-memory store is put in place as a member, so it is there before SetUp makes the
// model.
class MarketplaceTest : public Loom::Testing::EngineFixture {
protected:
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    Loomkit::Economy::EconomyConfig config;
    Loomkit::Economy::ActiveSkinChangedSignal skinChanged;
    // Held by pointer so that it can be made after the engine's set-up and dropped before the
    // engine's tear-down.
    std::unique_ptr<Loomkit::Economy::EconomyModel> economy;
    std::vector<std::string> restarts; // each announced change restarts the level in play
    std::vector<Loom::Connection> connections;

    void SetUp() override {
        EngineFixture::SetUp();
        // Just these two ids are configured. A press on a third one must change neither the worn
        // skin, the owned list nor the restarts.
        config.skinItems = {{"ocean", ""}, {"ember", ""}};
        economy = std::make_unique<Loomkit::Economy::EconomyModel>();
        economy->economyConfig = &config;
        economy->activeSkinChanged = &skinChanged;
        connections.push_back(skinChanged.AddListener([this](const std::string& id) { restarts.push_back(id); }));
    }
    void TearDown() override {
        // The model holds raw pointers to config and skinChanged, which as members outlive this
        // reset.
        economy.reset();
        EngineFixture::TearDown();
    }
    void Press(const std::string& id) {
        // A fresh command for each press carries nothing over, so what a press does depends on the
        // model's state alone.
        ToggleSkinCommand command;
        command.itemID = id;
        command.economyModel = economy.get();
        command.Execute();
    }
};

TEST_F(MarketplaceTest, PressingTakesWearsAndTakesOffSkins) {
    struct Step {
        const char* press;
        const char* worn;
        std::vector<std::string> owned;
        std::vector<std::string> restarts;
    };
    const std::vector<Step> steps = {
        {"ocean", "ocean", {"ocean"}, {"ocean"}},                                        // taken and worn at once
        {"ocean", "default", {"ocean"}, {"ocean", "default"}},                           // worn: taken off
        {"ocean", "ocean", {"ocean"}, {"ocean", "default", "ocean"}},                    // owned: worn again
        {"ember", "ember", {"ocean", "ember"}, {"ocean", "default", "ocean", "ember"}},  // another one
        {"sunset", "ember", {"ocean", "ember"}, {"ocean", "default", "ocean", "ember"}}, // not configured
    };
    // The steps share one model, so their order matters and each row's lists include what earlier
    // rows left behind.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.press);
        Press(step.press);
        EXPECT_EQ(economy->ActiveSkin(), step.worn);
        EXPECT_EQ(economy->save.skinItems, step.owned);
        // The whole history is compared, so an announcement too many fails as surely as a missing
        // one. The unconfigured press leaves the four entries as they were.
        EXPECT_EQ(restarts, step.restarts);
    }
}

TEST_F(MarketplaceTest, APreviewIsASolvedBoardInTheSchemesOwnColours) {
    ColorConfig scheme;
    scheme.backgroundColor = Loom::Color::FromRGBA8(10, 20, 30, 255);
    scheme.tileForegroundColor = Loom::Color::FromRGBA8(60, 60, 60, 255);
    // The green part rises by 40 for each colour, so no two paths look alike: index 0 is (200, 0,
    // 0) and index 2 is (200, 80, 0).
    for (int i = 0; i < 5; ++i)
        scheme.tileDedicatedColors.push_back(Loom::Color::FromRGBA8(200, static_cast<std::uint8_t>(40 * i), 0, 255));
    const Loom::PixelImage image = SkinPreview::Draw(scheme, 100);
    ASSERT_EQ(image.width, 100);
    EXPECT_EQ(image.Alpha(0, 0), 0) << "rounded corners";
    // The 8 pixel margin on both sides leaves 84 of the 100 pixels for the cells. It has to match
    // the margin Draw uses, or the samples below land off their cells.
    const float margin = 8.0f, cell = (100.0f - 2.0f * margin) / SkinPreview::CELLS;
    // Turns a place counted in cells into a pixel; adding 0.5 aims at a cell's middle.
    auto at = [&](float cx, float cy) {
        return image.ColorAt(static_cast<int>(margin + cx * cell), static_cast<int>(margin + cy * cell));
    };
    // The first path's source (0, 0) and the third path's cell (0, 3) in their colours; a cell's
    // corner shows the plain cell.
    EXPECT_EQ(at(0.5f, 0.5f), scheme.tileDedicatedColors[0]);
    EXPECT_EQ(at(0.5f, 3.5f), scheme.tileDedicatedColors[2]);
    EXPECT_EQ(at(4.15f, 4.85f), scheme.tileForegroundColor);
    // Row 1 lies inside the 8 pixel margin and column 50 is far from the rounded corners, so the
    // plain background shows.
    EXPECT_EQ(image.ColorAt(50, 1), scheme.backgroundColor);
}

TEST_F(MarketplaceTest, TheBackgroundIsDarkOnTheBoardsTabAndAuthoredElsewhere) {
    Loom::SceneObject& object = Loom::SceneObject::Create("Backdrop");
    auto& image = object.AddComponent<Loom::Image>();
    // Any colour but black would do: the test can then tell the two ends of the fade apart.
    const Loom::Color authored = Loom::Color::FromRGBA8(14, 18, 32, 255);
    image.SetColor(authored);
    FrameworkCamera camera;
    camera.background = &image;
    camera.startColor = authored;
    Loomkit::Tabs::TabShowingSignal tabShowing;
    FrameworkCameraMediator mediator;
    mediator.view = &camera;
    mediator.tabShowing = &tabShowing;
    // Comes after the pointers are set and before the first dispatch, since the mediator hears the
    // tabs only once registered.
    mediator.OnRegister();
    tabShowing.Dispatch(Loomkit::Tabs::TabType::Gameplay);
    constexpr float STEP = 0.05f; // four steps land on the 0.2 s end
    // Three steps make 0.15 s of the 0.2 s, so the fade must still be under way; a jump straight
    // to black would fail here.
    Run(3, STEP);
    EXPECT_NE(image.GetColor(), Loom::Color::Black());
    Run(1, STEP);
    EXPECT_EQ(image.GetColor(), Loom::Color::Black());
    // The way back starts from full black and must end on exactly the authored colour, with no
    // rounding left over.
    tabShowing.Dispatch(Loomkit::Tabs::TabType::Marketplace);
    Run(4, STEP);
    EXPECT_EQ(image.GetColor(), authored);
    // Undoes OnRegister while the camera and the signal the mediator points to still exist.
    mediator.OnRemove();
}

} // namespace

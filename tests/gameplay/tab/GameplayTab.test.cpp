/*
 * Tests how the gameplay tab shows the board's camera on screen and passes pointers on to it.
 * Refresh connects the view to the camera, whose target image the tab's graphic then displays;
 * Activate and Deactivate switch the camera's drawing on and off. The raycaster on the same object
 * reports hits on the board ahead of the tab itself. The fixture builds the tab alone, so a test
 * can leave the gameplay camera out.
 */
#include "gameplay/tab/GameplayView.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRaycaster.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/tab/GameplayCamera.h"
#include "gameplay/tab/GameplayRaycaster.h"
#include "gameplay/tab/RenderImageGraphic.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace Loomkit::Gameplay;

namespace {

class GameplayTabTest : public Loom::Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // The expected image sizes and the pointer positions below follow from this size: the
        // screen's centre is (270, 480).
        Loom::Screen::SetSize(540, 960);
        Loom::SceneObject& canvas = Loom::SceneObject::Create("UI");
        canvas.AddComponent<Loom::Canvas>();
        Loom::SceneObject& tab = Loom::SceneObject::Create("GameplayTab", &canvas);
        tab.AddComponent<Loom::RectTransform>().Stretch();
        view = &tab.AddComponent<GameplayView>();
        image = &tab.AddComponent<RenderImageGraphic>();
        // Starting from a transparent colour makes the white expected after Refresh a real change.
        image->SetColor(Loom::Color::Clear());
        raycaster = &tab.AddComponent<GameplayRaycaster>();
    }

    // The gameplay scene's camera with one hit area at the world's origin (the screen's centre).
    GameplayCamera& BoardCamera() {
        Loom::SceneObject& object = Loom::SceneObject::Create("Main Camera");
        object.AddComponent<Loom::Camera>();
        object.AddComponent<Loom::CameraRaycaster>();
        GameplayCamera& camera = object.AddComponent<GameplayCamera>();
        Loom::SceneObject& tile = Loom::SceneObject::Create("Tile");
        tile.AddComponent<Loom::BoxCollider2D>().size = {1.0f, 1.0f};
        return camera;
    }

    // Returns the names of the objects hit at a screen position, in the order the raycaster
    // reports them, so tests can check priority as well as presence.
    std::vector<std::string> HitNames(Loom::Vector2 at) {
        std::vector<Loom::RaycastResult> hits;
        Loom::PointerEventData data;
        data.position = at;
        raycaster->Raycast(data, hits);
        std::vector<std::string> names;
        for (const auto& hit : hits)
            names.push_back(hit.object->GetName());
        return names;
    }

    GameplayView* view = nullptr;
    RenderImageGraphic* image = nullptr;
    GameplayRaycaster* raycaster = nullptr;
};

TEST_F(GameplayTabTest, WithoutAGameplayCameraTheTabSaysWhatIsMissing) {
    Loom::Log::Capture capture;
    view->Refresh();
    EXPECT_EQ(capture.Texts(Loom::LogLevel::Error),
              (std::vector<std::string>{"[Gameplay] GameplayCamera not found. Make sure to add this script to the "
                                        "main camera inside Gameplay scene."}));
    EXPECT_EQ(image->image, nullptr);
    EXPECT_TRUE(HitNames({270, 480}).empty()) << "no board to ask: the tab takes nothing either";
}

TEST_F(GameplayTabTest, TheTabShowsTheCamerasImageAndDrawsOnlyWhileActive) {
    GameplayCamera& camera = BoardCamera();
    auto& cameraComponent = *camera.GameObject().GetComponent<Loom::Camera>();
    // Adding the gameplay camera component turns off both the camera and its own raycaster, which
    // were added just before it.
    EXPECT_FALSE(cameraComponent.IsEnabled()) << "off when created";
    EXPECT_FALSE(camera.GameObject().GetComponent<Loom::CameraRaycaster>()->IsEnabled()) << "input comes through the tab";

    view->Activate();
    view->Refresh();
    ASSERT_NE(image->image, nullptr);
    EXPECT_EQ(image->image, cameraComponent.GetTargetImage());
    EXPECT_EQ(image->image->Width(), 540);
    EXPECT_EQ(image->image->Height(), 960);
    EXPECT_EQ(image->GetColor(), Loom::Color(1.0f, 1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(cameraComponent.IsEnabled());

    view->Deactivate();
    EXPECT_FALSE(cameraComponent.IsEnabled());
    view->Activate();
    EXPECT_TRUE(cameraComponent.IsEnabled());
}

TEST_F(GameplayTabTest, AResizedScreenGetsACameraImageOfItsNewSize) {
    GameplayCamera& camera = BoardCamera();
    view->Activate();
    view->Refresh();
    Step();
    const auto before = image->image;
    EXPECT_EQ(camera.RenderTexture(), before) << "an unchanged screen keeps its image";

    Loom::Screen::SetSize(400, 900);
    // Refresh is not called again: one step has to be enough for the tab to notice the new size
    // and replace the image.
    Step();
    ASSERT_NE(image->image, nullptr);
    EXPECT_NE(image->image, before);
    EXPECT_EQ(image->image, camera.GameObject().GetComponent<Loom::Camera>()->GetTargetImage());
    EXPECT_EQ(image->image->Width(), 400);
    EXPECT_EQ(image->image->Height(), 900);
    EXPECT_TRUE(camera.GameObject().GetComponent<Loom::Camera>()->IsEnabled()) << "the tab is still the active one";
}

TEST_F(GameplayTabTest, PointersReachTheBoardFirstThenTheTabAndNothingWhileDisabled) {
    GameplayCamera& camera = BoardCamera();
    // Activate is left out on purpose, as pointers need only the camera that Refresh found.
    view->Refresh();
    Step();
    // The tile is one unit wide at the world's origin, so the screen's centre hits it first and
    // the tab behind it second. The corner position misses the tile and leaves the tab alone.
    EXPECT_EQ(HitNames({270, 480}), (std::vector<std::string>{"Tile", "GameplayTab"}));
    EXPECT_EQ(HitNames({10, 10}), (std::vector<std::string>{"GameplayTab"}));
    raycaster->SetEnabled(false);
    EXPECT_TRUE(HitNames({270, 480}).empty());
    raycaster->SetEnabled(true);
    // The raycaster stays enabled here, so the empty result comes from the missing camera: without
    // a board the tab reports no hit of its own either.
    camera.GameObject().Destroy();
    Step();
    EXPECT_TRUE(HitNames({270, 480}).empty()) << "a camera gone with its scene is not asked";
}

} // namespace

#pragma once

#include "engine/input/PhysicsHitTester.h"
#include "engine/render/RenderImage.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Loom {
class Camera;
}

namespace Loomkit::Gameplay {

// On the gameplay scene's camera when the board is shown inside the gameplay tab: the camera
// draws into an offscreen image (`texture`) that the tab shows, and pointer input reaches the
// board's hit areas only through the tab (the camera's own hit tester is switched off).
class GameplayCamera : public Loom::Component {
public:
    std::shared_ptr<Loom::RenderImage> texture;

    // The camera's world hit tester (2D hit areas seen through it).
    Loom::IPointerHitTester& Raycaster() { return *hitTester; }
    const std::shared_ptr<Loom::RenderImage>& RenderTexture() const { return texture; }

    void Activate();
    void Deactivate();
    // A new offscreen image of the screen's size, drawn into from now on.
    void Refresh();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Loom::Camera& Camera() const;
    std::unique_ptr<Loom::PhysicsHitTester> hitTester;
};

} // namespace Loomkit::Gameplay

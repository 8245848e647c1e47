/*
 * Redirects the scene camera's output into an offscreen image and keeps the camera switched off
 * until it is asked for. Awake builds the hit tester and disables drawing, Refresh supplies the
 * image, Activate and Deactivate toggle drawing, and OnDestroy detaches the image.
 */
#include "gameplay/tab/GameplayCamera.h"

#include "engine/app/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraRaycaster.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

namespace Loomkit::Gameplay {

Loom::Camera& GameplayCamera::Camera() const {
    return GameObject().RequireComponent<Loom::Camera>();
}

void GameplayCamera::Awake() {
    hitTester = std::make_unique<Loom::PhysicsHitTester>(Camera());
    if (auto* own = GameObject().GetComponent<Loom::CameraRaycaster>())
        own->SetEnabled(false);
    Deactivate();
}

void GameplayCamera::Activate() {
    Camera().SetEnabled(true);
}

void GameplayCamera::Deactivate() {
    Camera().SetEnabled(false);
}

void GameplayCamera::Refresh() {
    // Each side is at least 1, so a screen reported as 0 by 0 still gives a 1 by 1 image.
    texture = std::make_shared<Loom::RenderImage>(std::max(1, Loom::Screen::Width()), std::max(1, Loom::Screen::Height()));
    Camera().SetTargetImage(texture);
}

void GameplayCamera::OnDestroy() {
    // Unlike Camera(), this lookup tolerates a camera component that is no longer there.
    if (auto* camera = GameObject().GetComponent<Loom::Camera>())
        camera->SetTargetImage(nullptr);
}

} // namespace Loomkit::Gameplay

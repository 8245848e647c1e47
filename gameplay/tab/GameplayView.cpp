/*
 * Ties the tab to the gameplay scene's camera. Refresh finds the camera, has it make a new image,
 * and passes the camera to the raycaster and the image to the graphic. LateUpdate repeats this
 * when the image no longer matches the screen size.
 */
#include "gameplay/tab/GameplayView.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "gameplay/tab/GameplayRaycaster.h"
#include "gameplay/tab/RenderImageGraphic.h"

#include <algorithm>

namespace Loomkit::Gameplay {

RenderImageGraphic* GameplayView::Image() const {
    return GameObject().GetComponent<RenderImageGraphic>();
}

GameplayRaycaster* GameplayView::Raycaster() const {
    return GameObject().GetComponent<GameplayRaycaster>();
}

void GameplayView::Refresh() {
    GameplayCamera* camera = Loom::SceneManager::FindObjectOfType<GameplayCamera>(true);
    // Stored before the null check: a failed lookup clears the link, so LateUpdate does not repeat
    // the search and the error every frame.
    gameplayCamera = camera;
    if (!camera) {
        Loom::Log::Error(CAMERA_NOT_FOUND);
        return;
    }
    // The tab may have been activated before this camera was found, so the remembered state is
    // applied now.
    if (isActive)
        camera->Activate();
    else
        camera->Deactivate();
    camera->Refresh();
    if (GameplayRaycaster* raycaster = Raycaster())
        raycaster->SetTargetRaycaster(camera);
    if (RenderImageGraphic* image = Image()) {
        // Must follow the camera's Refresh, which replaces the texture.
        image->image = camera->RenderTexture();
        image->SetColor(Loom::Color(1.0f, 1.0f, 1.0f, 1.0f));
    }
}

void GameplayView::LateUpdate() {
    GameplayCamera* camera = gameplayCamera.Get();
    // A screen size of 0 counts as 1, so a 1-pixel image still matches it.
    if (camera && camera->RenderTexture() &&
        (camera->RenderTexture()->Width() != std::max(1, Loom::Screen::Width()) ||
         camera->RenderTexture()->Height() != std::max(1, Loom::Screen::Height())))
        Refresh();
}

void GameplayView::Activate() {
    isActive = true;
    if (GameplayCamera* camera = gameplayCamera.Get())
        camera->Activate();
    TabView::Activate();
}

void GameplayView::Deactivate() {
    isActive = false;
    if (GameplayCamera* camera = gameplayCamera.Get())
        camera->Deactivate();
    TabView::Deactivate();
}

} // namespace Loomkit::Gameplay

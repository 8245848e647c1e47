#include "framework/consent/GDPRWindow.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Loomkit::GDPR {

void GDPRWindow::Awake() {
    if (!isAccepted.Value())
        return;
    GameObject().SetActive(false);
    // Scenes are not rebuilt in the middle of their own creation: the load happens at the start
    // of the next frame, before anything of this scene has drawn.
    Loom::SceneManager::LoadSceneAsync(SPLASH_SCENE);
}

} // namespace Loomkit::GDPR

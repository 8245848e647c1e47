/*
 * Does its work once, in Awake, by handing its own object to the scene manager.
 */
#include "framework/runtime/DontDestroyOnLoad.h"

#include "engine/scene/SceneManager.h"

namespace Loomkit::Runtime {

void DontDestroyOnLoad::Awake() {
    Loom::SceneManager::DontDestroyOnLoad(GameObject());
}

} // namespace Loomkit::Runtime

#include "framework/startup/Preloader.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/KeyValueStore.h"

namespace Loomkit::Startup {

void Preloader::Start() {
    StartRoutine(WaitAndLoad());
}

Loom::Routine Preloader::WaitAndLoad() {
    co_await Loom::WaitForSeconds(DELAY);
    const int firstBoot = Loom::KeyValueStore::Shared().GetInt(FIRST_BOOT_KEY, 0);
    const int next = Loom::SceneManager::GetActiveScene().GetBuildIndex() + (firstBoot == 1 ? 2 : 1);
    // A build without that scene is a setup fault; the waiting screen stays rather than the frame failing.
    if (next >= Loom::SceneManager::SceneCountInBuild()) {
        Loom::Log::Error("[Startup] Preloader: no scene with build index " + std::to_string(next));
        co_return;
    }
    Loom::SceneManager::LoadScene(next);
}

} // namespace Loomkit::Startup

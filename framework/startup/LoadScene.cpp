/*
 * Waits for the dependency check or its timeout, then for the minimum splash time, and loads the
 * framework scene.
 */
#include "framework/startup/LoadScene.h"

#include "engine/app/FrameLoop.h"
#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "framework/config/ServiceDependencies.h"

namespace Loomkit::Startup {

using Config::ServiceDependencies;

void LoadScene::Awake() {
    ServiceDependencies::Check();
}

void LoadScene::Start() {
    StartRoutine(WaitAndLoad());
}

Loom::Routine LoadScene::WaitAndLoad() {
    const double started = Loom::FrameLoop::Main().RealtimeSinceStartup();
    while (true) {
        // Yields before the first test, so even a finished check leaves one frame.
        co_await Loom::EndOfFrame();
        if (ServiceDependencies::Initialized())
            break;
        const double waited = Loom::FrameLoop::Main().RealtimeSinceStartup() - started;
        if (waited >= dependencyTimeout) {
            ServiceDependencies::TimeOut(static_cast<float>(waited));
            break;
        }
    }
    // Counts from the same start: a check of 1.5 seconds with a minimum of 2 waits 0.5 more.
    while (Loom::FrameLoop::Main().RealtimeSinceStartup() - started < minimumSeconds)
        co_await Loom::EndOfFrame();
    loading = true;
    Loom::SceneManager::LoadScene(FrameworkScene);
}

} // namespace Loomkit::Startup

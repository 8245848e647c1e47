#include "app/KernelStartup.h"

#include "app/FrameworkContext.h"
#include "app/FrameworkScene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/config/ServiceDependencies.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Loom {

namespace {

using Loomkit::Context::FrameworkContext;
using Loomkit::Context::FrameworkContextView;

FrameworkSceneSettings& CurrentSettings() {
    static FrameworkSceneSettings settings;
    return settings;
}

} // namespace

void RegisterFrameworkScene(const FrameworkSceneSettings& settings) {
    CurrentSettings() = settings;
    if (!SceneManager::IsRegistered(FRAMEWORK_SCENE))
        SceneManager::RegisterScene(FRAMEWORK_SCENE,
                                    [](Scene& scene) { BuildFrameworkScene(scene, CurrentSettings()); });
}

FrameworkContext& StartKernel(const std::string& firstScene, float dependencyTimeout) {
    // The check looks at the remote URL and starts libcurl off the main thread; it is local and
    // quick. Waiting for it here, before frame 0, keeps the frame numbers of --screenshot and
    // --script meaning the same with or without a remote configuration; a check that does not
    // complete in time is given up on, as the splash screen does.
    using Loomkit::Config::ServiceDependencies;
    ServiceDependencies::Check();
    const auto started = std::chrono::steady_clock::now();
    while (!ServiceDependencies::Initialized()) {
        const float waited = std::chrono::duration<float>(std::chrono::steady_clock::now() - started).count();
        if (waited >= dependencyTimeout) {
            ServiceDependencies::TimeOut(waited);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    SceneManager::LoadScene(FRAMEWORK_SCENE);
    auto* view = SceneManager::FindObjectOfType<FrameworkContextView>();
    if (view == nullptr || view->Context() == nullptr)
        throw std::logic_error("StartKernel: the framework scene has no context view");
    FrameworkContext& context = *view->Context();
    context.Start();

    // The gameplay scene of a level asked for is loaded by the gameplay flow.
    if (!firstScene.empty()) {
        Scene& first = SceneManager::LoadScene(firstScene, LoadSceneMode::Additive);
        SceneManager::SetActiveScene(first);
    }
    return context;
}

} // namespace Loom

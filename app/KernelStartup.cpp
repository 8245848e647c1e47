#include "app/KernelStartup.h"

#include "app/FrameworkContext.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/audio/AudioSourceFactory.h"
#include "framework/config/ServiceDependencies.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Loom {

namespace {

using Loomkit::Context::FrameworkContext;
using Loomkit::Context::FrameworkContextView;

// Sources made ahead: the music and a few overlapping effects, so the first sounds make none.
constexpr int AUDIO_SOURCE_PREWARM = 6;

void BuildFrameworkScene(Scene& scene) {
    SceneObject& object = SceneObject::Create("FrameworkContext", scene);
    // A game scene loaded on its own (the next level) must not take the kernel with it.
    SceneManager::DontDestroyOnLoad(object);
    // The program starts the context itself, before any game scene, so a content error stops
    // start-up instead of surfacing in the middle of a frame.
    object.AddComponent<FrameworkContextView>().autoStartContext = false;
    // The pooled sources of the interface's sounds and the music.
    auto& sources =
        SceneObject::Create("AudioSourceFactory", &object).AddComponent<Loomkit::Audio::AudioSourceFactory>();
    sources.template_ = Loomkit::Audio::AudioSourceFactory::SourceTemplate();
    sources.pooled = true;
    sources.prewarmCount = AUDIO_SOURCE_PREWARM;
}

} // namespace

void RegisterFrameworkScene() {
    if (!SceneManager::IsRegistered(FRAMEWORK_SCENE))
        SceneManager::RegisterScene(FRAMEWORK_SCENE, BuildFrameworkScene);
}

FrameworkContext& StartKernel(const std::string& firstScene) {
    // The check looks at the remote URL and starts libcurl off the main thread; it is local and
    // quick. Waiting for it here, before frame 0, keeps the frame numbers of --screenshot and
    // --script meaning the same with or without a remote configuration.
    Loomkit::Config::ServiceDependencies::Check();
    while (!Loomkit::Config::ServiceDependencies::Initialized())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));

    SceneManager::LoadScene(FRAMEWORK_SCENE);
    auto* view = SceneManager::FindObjectOfType<FrameworkContextView>();
    if (view == nullptr || view->Context() == nullptr)
        throw std::logic_error("StartKernel: the framework scene has no context view");
    FrameworkContext& context = *view->Context();
    context.Start();

    Scene& first = SceneManager::LoadScene(firstScene, LoadSceneMode::Additive);
    SceneManager::SetActiveScene(first);
    return context;
}

} // namespace Loom

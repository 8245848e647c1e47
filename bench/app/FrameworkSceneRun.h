#pragma once

// The main screen as the app benchmarks run it: 540x960 headless with the shipped content and a fresh
// in-memory store, the texts in the language asked for (English unless told), the framework scene loaded and 30 frames
// stepped so the context has started and the board is in its tab.
#include "app/FrameworkContext.h"
#include "app/FrameworkScene.h"
#include "app/GameplayApp.h"
#include "app/KernelStartup.h"
#include "app/Options.h"
#include "engine/app/Application.h"
#include "framework/api/LoomApi.h"
#include "engine/app/FrameLoop.h"
#include "engine/render/RenderResources.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/sdl/SdlPlatform.h"
#include "engine/store/DataFolder.h"
#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

#include <memory>
#include <optional>
#include <string>

namespace LoomBench {

class FrameworkSceneRun {
public:
    explicit FrameworkSceneRun(const std::string& locale = "en") {
        using namespace Loom;
        SceneManager::Reset();
        RunFolders::Set({}, std::string(LOOM_SOURCE_DIR) + "/content");
        Application::SetLocaleOverride(locale);
        // As a new process starts: no level in play yet (an earlier run of this process left one).
        Loomkit::Api::LoomApi::currentLevel = {-1, -1};
        PlatformOptions options;
        options.headless = true;
        options.width = 540;
        options.height = 960;
        platform.emplace(options);
        RenderResources::Preload(platform->Device());
        ConfigureGameplay(Options::Parse({}));
        if (!SceneManager::IsRegistered("Gameplay"))
            SceneManager::RegisterScene("Gameplay", BuildGameplayProgramScene);
        RegisterFrameworkScene({true, true});
        SceneManager::LoadScene(FRAMEWORK_SCENE);
        for (int i = 0; i < 30; ++i)
            Frame();
    }
    ~FrameworkSceneRun() {
        Loom::SceneManager::Reset();
        Loom::Application::SetLocaleOverride(std::nullopt);
        Loom::RunFolders::Set({}, {});
    }
    FrameworkSceneRun(const FrameworkSceneRun&) = delete;
    FrameworkSceneRun& operator=(const FrameworkSceneRun&) = delete;

    // One frame: update, then render.
    void Frame() {
        Loom::FrameLoop::Main().Step(1.0f / 60.0f);
        Loom::Renderer::RenderFrame(platform->Device());
    }
    Loomkit::Context::InjectionBinder& Binder() const {
        return *Loom::SceneManager::FindObjectOfType<Loomkit::Context::FrameworkContextView>()
                    ->Context()
                    ->injectionBinder;
    }

    // Made before the scene loads, so the context reads and writes this store.
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
    std::optional<Loom::SdlPlatform> platform;
};

} // namespace LoomBench

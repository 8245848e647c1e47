#pragma once

#include "engine/store/DataFolder.h"
#include "engine/store/MemoryStore.h"
#include "framework/audio/AudioCommands.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioModule.h"
#include "framework/audio/AudioSourceFactory.h"
#include "framework/config/ConfigModule.h"
#include "framework/config/ServiceDependencies.h"
#include "framework/startup/AsyncLoader.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/framework/windows/WindowTestScene.h"

#include <filesystem>

namespace Loomkit::Audio::Testing {

using Windows::Testing::ResultWindow;

// The audio feature as the game starts it, from the shipped content (mixer asset, clips and the
// clips configuration), with windows and the loading indicator beside it, a fresh store and a
// recording backend. Settings can be stored before Start().
class AudioFeatureFixture : public Loom::Testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Loom::RunFolders::Set({}, std::filesystem::path(LOOM_SOURCE_DIR) / "content");
        OnAdAudioCommand::ResetSharedState();
        PlayTabChangeSfxCommand::ResetSharedState();
        Windows::Testing::BuildWindowLayer(
            {Windows::Testing::TemplateOf<Startup::AsyncLoaderWindow>("AsyncLoaderWindow"),
             Windows::Testing::TemplateOf<ResultWindow>("ResultWindow")});
        Loom::SceneManager::AwakeBatch batch;
        auto& factory = Loom::SceneObject::Create("AudioSourceFactory").AddComponent<AudioSourceFactory>();
        factory.template_ = AudioSourceFactory::SourceTemplate();
        factory.pooled = true;
        context = std::make_unique<Context>();
    }
    void TearDown() override {
        AudioFixture::TearDown();
        context.reset();
        Config::ServiceDependencies::Reset();
        Loom::RunFolders::Set({}, {});
    }

    void Start() { context->Start(); }
    template <typename T> T& Get() { return context->injectionBinder->GetInstance<T>(); }

    void Store(bool sfx, bool music) {
        AudioSwitch stored;
        stored.sfxEnabled = sfx;
        stored.musicEnabled = music;
    }

    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
    using Context = Windows::Testing::TestContext<Config::ConfigModule, Windows::WindowModule,
                                                  Startup::AsyncLoaderModule, AudioModule>;
    // Made anew for every start, so one test can start the feature from several stored settings.
    std::unique_ptr<Context> context;
};

} // namespace Loomkit::Audio::Testing

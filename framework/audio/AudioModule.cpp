#include "framework/audio/AudioModule.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "framework/audio/AdSignals.h"
#include "framework/audio/AudioClipsConfig.h"
#include "framework/audio/AudioCommands.h"
#include "framework/audio/AudioPlayerModel.h"
#include "framework/audio/AudioSettingsModel.h"
#include "framework/audio/AudioSourceFactory.h"
#include "framework/config/ConfigClasses.h"
#include "framework/runtime/DontDestroyOnLoad.h"
#include "framework/tabs/TabType.h"
#include "framework/windows/WindowSignals.h"

namespace Loomkit::Audio {

namespace {

// The framework scene places the factory; a context started without one (a test scene, a tool)
// gets one of its own, kept across loads like the scene's, so sounds still have sources.
AudioSourceFactory& SceneFactory() {
    if (auto* factory = Loom::SceneManager::FindObjectOfType<AudioSourceFactory>(true))
        return *factory;
    Loom::Log::Warning("[Audio] No AudioSourceFactory in the loaded scenes: the audio module made its own");
    Loom::SceneObject& object = Loom::SceneObject::Create("AudioSourceFactory");
    object.AddComponent<Runtime::DontDestroyOnLoad>();
    auto& factory = object.AddComponent<AudioSourceFactory>();
    factory.template_ = AudioSourceFactory::SourceTemplate();
    factory.pooled = true;
    return factory;
}

} // namespace

void AudioModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<AudioClipsConfig>("AudioClipsConfig");
}

void AudioModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());

    injectionBinder->BindValue(SceneFactory());
    // The mixer asset of the audio folder, read when first needed (by the settings' first
    // refresh), so a configuration folder that is missing is reported before it.
    injectionBinder->BindSingleton<AudioManager>();
    injectionBinder->BindSingleton<AudioSettingsModel>();
    injectionBinder->BindSingleton<AudioPlayerModel>();

    BindSignalToCommand<Ads::AdShownSignal, MuteMusicCommand>();
    BindSignalToCommand<Ads::AdCompleteSignal, RestoreMusicCommand>();
    BindSignalToCommand<Windows::WindowShownSignal, PlayWindowSfxCommand>();
    BindSignalToCommand<Windows::WindowHiddenSignal, PlayWindowSfxCommand>();
    BindSignalToCommand<Tabs::TabShowingSignal, PlayTabChangeSfxCommand>();
}

void AudioModule::Initialize() {
    GetInstance<AudioSettingsModel>().Refresh();
    injectionBinder->BindValue<Api::IAudioManager>(GetInstance<AudioManager>());
    injectionBinder->BindValue<Api::IAudioPlayer>(GetInstance<AudioPlayerModel>());
}

} // namespace Loomkit::Audio

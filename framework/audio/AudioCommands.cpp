#include "framework/audio/AudioCommands.h"

#include "framework/audio/AudioController.h"
#include "framework/audio/ISilentWindow.h"
#include "framework/windows/Window.h"

namespace Loomkit::Audio {

void MuteMusicCommand::Execute() {
    lastMusicSetting = audioSettingsModel->MusicEnabled();
    audioSettingsModel->SetMusic(false, false);
}

void RestoreMusicCommand::Execute() {
    const bool music = lastMusicSetting.value_or(audioSettingsModel->MusicEnabled());
    lastMusicSetting.reset();
    audioSettingsModel->SetMusic(music, false);
}

void PlayTabChangeSfxCommand::Execute() {
    if (init)
        audioPlayerModel->PlaySfx(audioClipsConfig->tabChange, 0.0f);
    init = true;
}

void PlayWindowSfxCommand::Execute() {
    if (window && dynamic_cast<const ISilentWindow*>(window))
        return;
    audioPlayerModel->PlaySfx(audioClipsConfig->window, 0.0f);
}

void InitializeGameAudioController::Execute() {
    if (AudioController::InstanceIfExists())
        AudioController::Initialize(vibrationPlayer);
}

} // namespace Loomkit::Audio

/*
 * Turns ad, tab, window and level events into calls on the audio models and the board's sound
 * controller. Mute and restore work as a pair through the static lastMusicSetting, because they
 * are separate command classes.
 */
#include "framework/audio/AudioCommands.h"

#include "framework/audio/AudioController.h"
#include "framework/startup/AsyncLoader.h"
#include "framework/windows/Window.h"

namespace Loomkit::Audio {

void MuteMusicCommand::Execute() {
    // Muting without saving leaves the stored setting alone, so a second mute before the restore
    // reads the same value again.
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
    // The loading indicator comes and goes on its own, without a sound.
    if (dynamic_cast<const Startup::AsyncLoaderWindow*>(window))
        return;
    audioPlayerModel->PlaySfx(audioClipsConfig->window, 0.0f);
}

void InitializeGameAudioController::Execute() {
    if (AudioController::InstanceIfExists())
        AudioController::Initialize(vibrationPlayer);
}

} // namespace Loomkit::Audio

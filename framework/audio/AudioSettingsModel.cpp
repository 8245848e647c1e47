/*
 * Stores changes, then passes them to the mixer and listeners through Refresh. An unsaved music
 * value lasts only until the next refresh from the stored settings.
 */
#include "framework/audio/AudioSettingsModel.h"

namespace Loomkit::Audio {

void AudioSettingsModel::SetSfx(bool enabled) {
    audioSwitch.sfxEnabled = enabled;
    Refresh();
}

void AudioSettingsModel::SetMusic(bool enabled, bool save) {
    if (save) {
        audioSwitch.musicEnabled = enabled;
        Refresh();
    } else {
        Refresh(enabled);
    }
}

void AudioSettingsModel::Refresh(bool musicEnabled) {
    audioManager->Refresh(SfxEnabled(), musicEnabled);
    OnRefresh.Dispatch();
}

} // namespace Loomkit::Audio

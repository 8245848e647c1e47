#pragma once

#include "engine/base/CallbackList.h"
#include "framework/audio/AudioManager.h"
#include "framework/audio/AudioSwitch.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/Injector.h"

namespace Loomkit::Audio {

// The sound settings and the mixer state that follows them. Music can also be switched for a
// while without storing it (while an ad plays).
class AudioSettingsModel {
public:
    AudioManager* audioManager = nullptr;
    void Inject(Context::Injector& inject) { inject(audioManager); }

    AudioSwitch audioSwitch;
    // Invoked after every refresh.
    Loom::CallbackList<> OnRefresh;

    bool SfxEnabled() const { return audioSwitch.sfxEnabled; }
    bool MusicEnabled() const { return audioSwitch.musicEnabled; }

    void ToggleSfx() { SetSfx(!SfxEnabled()); }
    void ToggleMusic() { SetMusic(!MusicEnabled(), true); }
    // Stores it and refreshes.
    void SetSfx(bool enabled);
    // With `save`, stores it and refreshes; without, only sets the mixer as if it were stored.
    void SetMusic(bool enabled, bool save);

    // The mixer state for the stored settings.
    void Refresh() { Refresh(MusicEnabled()); }
    // The mixer state for the stored effects setting and this music setting; then OnRefresh.
    void Refresh(bool musicEnabled);
    void Init() { Refresh(); }
};

} // namespace Loomkit::Audio

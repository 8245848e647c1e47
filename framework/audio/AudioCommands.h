#pragma once

#include "framework/audio/AudioClipsConfig.h"
#include "framework/audio/AudioPlayerModel.h"
#include "framework/audio/AudioSettingsModel.h"
#include "framework/audio/IVibrationPlayer.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomCommand.h"
#include "framework/windows/Window.h"

#include <optional>

namespace Loomkit::Audio {

// Base of the commands that mute the music while an ad plays and bring it back afterwards.
class OnAdAudioCommand : public Context::LoomCommand {
public:
    AudioSettingsModel* audioSettingsModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(audioSettingsModel); }

    // Forgets the setting kept by a mute (a new run of the game, or a test).
    static void ResetSharedState() { lastMusicSetting.reset(); }

protected:
    // The stored music setting when the ad began, shared by every command of this kind; none
    // while no ad is muting the music.
    static inline std::optional<bool> lastMusicSetting;
};

// An ad begins: remember the music setting and mute the music without storing it.
class MuteMusicCommand : public OnAdAudioCommand {
public:
    void Execute() override;
};

// The ad is over: the music as it was before the ad. An end without a beginning leaves the
// mixer on the stored settings.
class RestoreMusicCommand : public OnAdAudioCommand {
public:
    void Execute() override;
};

// Base of the commands that play one of the interface's sounds.
class PlaySfxCommand : public Context::LoomCommand {
public:
    AudioPlayerModel* audioPlayerModel = nullptr;
    AudioClipsConfig* audioClipsConfig = nullptr;
    void Inject(Context::Injector& inject) override { inject(audioPlayerModel)(audioClipsConfig); }
};

// A tab begins to show: the tab sound, except for the very first switch of the run (the
// start-up one), which is silent.
class PlayTabChangeSfxCommand : public PlaySfxCommand {
public:
    void Execute() override;
    static void ResetSharedState() { init = false; }

private:
    static inline bool init = false;
};

// A window was shown or hidden: the window sound (the same both ways), except for the loading
// indicator.
class PlayWindowSfxCommand : public PlaySfxCommand {
public:
    Windows::Window* window = nullptr;
    void Inject(Context::Injector& inject) override {
        PlaySfxCommand::Inject(inject);
        inject(window);
    }
    void Execute() override;
};

// The gameplay level has loaded: the board's sound controller gets the vibration player.
class InitializeGameAudioController : public Context::LoomCommand {
public:
    Vibration::IVibrationPlayer* vibrationPlayer = nullptr;
    void Inject(Context::Injector& inject) override { inject(vibrationPlayer); }
    void Execute() override;
};

} // namespace Loomkit::Audio

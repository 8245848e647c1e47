#pragma once

#include "framework/audio/AudioClipData.h"

#include <memory>

namespace Loom {
class AudioSource;
class AudioMixerGroup;
} // namespace Loom

namespace Loomkit::Api {

// The parts of the audio feature that the gameplay scene reaches through LoomApi: the player
// model plays effects, the audio manager owns the mixer groups. The audio feature's module
// binds its objects under these interfaces.
class IAudioPlayer {
public:
    virtual ~IAudioPlayer() = default;
    // Plays an effect after `delay` seconds; returns the source used (none when nothing plays,
    // as for clip data without a clip).
    virtual Loom::AudioSource* PlaySfx(const Audio::AudioClipData& clipData, float delay) = 0;
};

class IAudioManager {
public:
    virtual ~IAudioManager() = default;
    // The effects mixer group (none without a mixer).
    virtual std::shared_ptr<Loom::AudioMixerGroup> SfxGroup() = 0;
};

// Stands in while no audio feature is bound: plays nothing, returns no source and no group,
// and says so in the log (once), so missing sound is never silent.
class NullAudioPlayer final : public IAudioPlayer, public IAudioManager {
public:
    Loom::AudioSource* PlaySfx(const Audio::AudioClipData& clipData, float delay) override;
    std::shared_ptr<Loom::AudioMixerGroup> SfxGroup() override { return nullptr; }

    int DroppedRequests() const { return dropped; }

private:
    int dropped = 0;
};

} // namespace Loomkit::Api

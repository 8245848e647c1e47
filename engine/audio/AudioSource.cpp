/*
 * Turns a component's play and stop calls into voices of the main AudioSystem. The source holds no
 * playback state; the system finds its voices by the source's address.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

#include <stdexcept>

namespace Loom {

void AudioSource::PlayDelayed(float delay) {
    if (!(delay >= 0.0f))
        throw std::invalid_argument("AudioSource::PlayDelayed: the delay must be >= 0");
    AudioSystem& system = AudioSystem::Main();
    // Stops the old main voice even if nothing new can start; one-shots play on.
    system.StopVoices(*this, true);
    if (clip && IsActiveAndEnabled())
        system.StartVoice(*this, clip, 1.0f, loop, true, delay);
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (oneShot && IsActiveAndEnabled())
        AudioSystem::Main().StartVoice(*this, std::move(oneShot), volumeScale, false, false, 0.0f);
}

void AudioSource::Stop() {
    AudioSystem::Main().StopVoices(*this);
}

bool AudioSource::IsPlaying() const {
    return AudioSystem::Main().IsPlaying(*this);
}

} // namespace Loom

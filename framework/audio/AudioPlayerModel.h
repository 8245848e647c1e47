#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "framework/api/IAudioPlayer.h"
#include "framework/audio/AudioSourceFactory.h"
#include "framework/context/InjectionBinder.h"

namespace Loomkit::Audio {

// Plays the framework's sounds on pooled sources: effects overlap freely, each on its own
// source that goes back to the pool when its clip has ended; one music track plays at a time.
class AudioPlayerModel : public Api::IAudioPlayer {
public:
    AudioSourceFactory* audioSourceFactory = nullptr;
    void Inject(Context::Injector& inject) { inject(audioSourceFactory); }

    // The source playing music, or none (also once that source has been destroyed).
    Loom::AudioSource* MusicSource() const { return music.Get(); }

    Loom::AudioSource* PlaySfx(std::shared_ptr<const Loom::AudioClip> clip, float volume, float delay);
    // Starts the clip `delay` seconds from now (negative is an error) on a source of its own and
    // returns it; clip data without a clip plays nothing and returns none.
    Loom::AudioSource* PlaySfx(const AudioClipData& clipData, float delay) override;
    // Replaces the music: the current track's source goes back to the pool, the clip loops on a
    // new one. No clip only stops the music (and returns none).
    Loom::AudioSource* PlayMusic(std::shared_ptr<const Loom::AudioClip> clip, float volume);

private:
    static Loom::Routine ReleaseWhenOver(Loom::Weak<AudioSourceFactory> factory, Loom::Weak<Loom::AudioSource> source,
                                         float seconds);
    Loom::Weak<Loom::AudioSource> music;
};

} // namespace Loomkit::Audio

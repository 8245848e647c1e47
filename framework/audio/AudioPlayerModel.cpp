/*
 * Starts clips on sources borrowed from the factory and sees that they go back. An effect is
 * returned by a timed routine, while music is held in a weak link and returned when the next
 * PlayMusic call replaces or stops it.
 */
#include "framework/audio/AudioPlayerModel.h"

#include "engine/audio/AudioClip.h"
#include "framework/runtime/RoutineManager.h"

#include <stdexcept>

namespace Loomkit::Audio {

Loom::AudioSource* AudioPlayerModel::PlaySfx(std::shared_ptr<const Loom::AudioClip> clip, float volume, float delay) {
    return PlaySfx(AudioClipData{std::move(clip), volume}, delay);
}

Loom::AudioSource* AudioPlayerModel::PlaySfx(const AudioClipData& clipData, float delay) {
    // The negated form refuses NaN as well as negative delays, and does so even when there is no
    // clip.
    if (!(delay >= 0.0f))
        throw std::invalid_argument("AudioPlayerModel::PlaySfx: the delay must be >= 0");
    if (!clipData.clip)
        return nullptr;
    Loom::AudioSource& source = audioSourceFactory->GetSfxSource(clipData.volume);
    source.clip = clipData.clip;
    source.PlayDelayed(delay);
    // The wait includes the delay: a 1.5 second clip started 0.5 seconds late holds its source for
    // 2 seconds. After that the source may serve another sound, so callers should not keep the
    // returned pointer.
    Runtime::RoutineManager::StartRoutine(
        ReleaseWhenOver(*audioSourceFactory, source, clipData.clip->Length() + delay));
    return &source;
}

// A static routine holding weak links only: the factory and its sources go with the framework
// scene, which may be torn down while the wait runs.
Loom::Routine AudioPlayerModel::ReleaseWhenOver(Loom::Weak<AudioSourceFactory> factory,
                                                Loom::Weak<Loom::AudioSource> source, float seconds) {
    co_await Loom::WaitForSeconds(seconds);
    AudioSourceFactory* alive = factory.Get();
    Loom::AudioSource* played = source.Get();
    if (alive && played)
        alive->ReleaseInstance(*played);
}

Loom::AudioSource* AudioPlayerModel::PlayMusic(std::shared_ptr<const Loom::AudioClip> clip, float volume) {
    if (Loom::AudioSource* playing = music.Get())
        audioSourceFactory->ReleaseInstance(*playing);
    // Cleared before the clip check, so stopping the music leaves MusicSource() with none, not a
    // source already back in the pool.
    music.Reset();
    if (!clip)
        return nullptr;
    Loom::AudioSource& source = audioSourceFactory->GetMusicSource(volume);
    source.clip = std::move(clip);
    source.Play();
    music = Loom::Weak<Loom::AudioSource>(source);
    return &source;
}

} // namespace Loomkit::Audio

#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace Loom {

class AudioClip;
class AudioMixerGroup;

// A component that plays clips on the main audio system. `Play` plays `clip` as the source's own
// voice (a new Play restarts it); `PlayOneShot` adds an overlapping voice that a later sound does
// not cut. Volume and group changes reach the voices that play at the next frame. A source that
// is disabled, deactivated or destroyed falls silent.
class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    // 0..1; values outside are clamped when played.
    float volume = 1.0f;
    bool loop = false;
    // The mixer group the source plays through; none plays at the source's own volume.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    // Plays `clip` from the start (nothing without a clip); stops the previous Play first.
    void Play() { PlayDelayed(0.0f); }
    // The same, starting `delay` seconds of game time from now (negative is an error).
    void PlayDelayed(float delay);
    // Plays `oneShot` once at volume x `volumeScale`, over whatever the source already plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1.0f);
    // Stops every voice of the source.
    void Stop();
    // Whether any voice of the source waits to start or is still playing.
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }
};

} // namespace Loom

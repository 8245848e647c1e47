#include "framework/audio/AudioSourceFactory.h"

#include <stdexcept>

namespace Loomkit::Audio {

Loom::Template AudioSourceFactory::SourceTemplate() {
    return Loom::Template("AudioSource", [](Loom::SceneObject& root) { root.AddComponent<Loom::AudioSource>(); });
}

Loom::AudioSource& AudioSourceFactory::Take(float volume, bool loop, std::shared_ptr<Loom::AudioMixerGroup> group) {
    Loom::AudioSource& source = GetInstance();
    source.loop = loop;
    source.volume = volume;
    source.outputAudioMixerGroup = std::move(group);
    return source;
}

// Without its audio manager the factory has not been registered with the context: a source
// made then would bypass the mixer (and the player's settings), so it is refused.
AudioManager& AudioSourceFactory::Manager() const {
    if (!audioManager)
        throw std::logic_error("AudioSourceFactory: no audio manager; the factory is not registered with the context");
    return *audioManager;
}

Loom::AudioSource& AudioSourceFactory::GetSfxSource(float volume) {
    return Take(volume, false, Manager().SfxGroup());
}

Loom::AudioSource& AudioSourceFactory::GetMusicSource(float volume) {
    return Take(volume, true, Manager().MusicGroup());
}

void AudioSourceFactory::ReleaseInstance(Loom::AudioSource& source) {
    source.Stop();
    source.clip.reset();
    UI::LoomFactory<Loom::AudioSource>::ReleaseInstance(source);
}

} // namespace Loomkit::Audio

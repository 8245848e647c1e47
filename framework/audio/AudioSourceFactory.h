#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Template.h"
#include "framework/audio/AudioManager.h"
#include "framework/context/InjectionBinder.h"
#include "framework/ui/LoomFactory.h"

namespace Loomkit::Audio {

// The pooled audio sources of the framework scene: effects and music each take a source
// routed to their mixer group, and give it back when they are over.
class AudioSourceFactory : public UI::LoomFactory<Loom::AudioSource> {
public:
    AudioManager* audioManager = nullptr;
    void Inject(Context::Injector& inject) override { inject(audioManager); }

    // The template scene builders give the factory: one object with an AudioSource.
    static Loom::Template SourceTemplate();

    // A source from the pool, playing once at `volume`, through the effects group. Both throw
    // std::logic_error before the context has filled the factory's audio manager.
    Loom::AudioSource& GetSfxSource(float volume);
    // The same, looping, through the music group.
    Loom::AudioSource& GetMusicSource(float volume);
    // Stops it, clears its clip and puts it back in the pool.
    void ReleaseInstance(Loom::AudioSource& source) override;

private:
    AudioManager& Manager() const;
    Loom::AudioSource& Take(float volume, bool loop, std::shared_ptr<Loom::AudioMixerGroup> group);
};

} // namespace Loomkit::Audio

/*
 * Runs voices against the game clock and tells the backend what to do. StartVoice begins a voice
 * at once or leaves it waiting; Update then begins the due ones, ends the finished ones and passes
 * on changed gains. A voice's end is worked out from its start time and clip length, never asked
 * of the backend. The `heard` flag records whether the current backend knows a voice, and commands
 * go out only for those that it does.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <stdexcept>

namespace Loom {

namespace {
std::uint64_t NextVoiceId() {
    static std::uint64_t last = 0;
    return ++last;
}
} // namespace

AudioSystem& AudioSystem::Main() {
    static AudioSystem system;
    return system;
}

double AudioSystem::Now() {
    return FrameLoop::Main().GameTime();
}

AudioSystem::~AudioSystem() {
    // The backend is a member, so it still exists here to receive the stops.
    StopAll();
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> replacement) {
    for (Voice& voice : voices) {
        if (voice.heard && backend)
            backend->Stop(voice.id);
        // The new backend never started these voices, so later commands for them must not reach
        // it; RecordingAudioBackend, for one, throws on them.
        voice.heard = false;
    }
    backend = std::move(replacement);
}

SystemHandle AudioSystem::Attach(FrameLoop& loop) {
    // The callback holds `this`, so the system must outlive its registration in the loop.
    return loop.AddSystem(FramePhase::LateUpdate, [this] { Update(); });
}

float AudioSystem::GainOf(const Voice& voice) const {
    float gain = std::clamp(voice.source->volume, 0.0f, 1.0f) * voice.scale;
    if (voice.source->outputAudioMixerGroup)
        gain *= voice.source->outputAudioMixerGroup->Volume();
    return std::clamp(gain, 0.0f, 1.0f);
}

// A looping voice is never over. This reads the clip, so it must not be called once the clip has
// been reset.
bool AudioSystem::Over(const Voice& voice, double now) const {
    return !voice.loop && voice.started &&
           now + TIME_TOLERANCE >= voice.startTime + static_cast<double>(voice.clip->Length());
}

void AudioSystem::Begin(Voice& voice) {
    voice.started = true;
    // Remembering the gain sent lets Update call the backend only when it changes.
    voice.sentGain = GainOf(voice);
    voice.heard = backend != nullptr;
    if (backend)
        backend->Start(voice.id, voice.clip, voice.sentGain, voice.loop);
}

void AudioSystem::Update() {
    const double now = Now();
    for (Voice& voice : voices) {
        // `startTime` stays the scheduled time even if the frame comes late: a 0.5 second clip due
        // at 1.0 and begun at 1.01 still ends at 1.5.
        if (!voice.started && now + TIME_TOLERANCE >= voice.startTime)
            Begin(voice);
        if (!voice.started)
            continue;
        if (Over(voice, now)) {
            if (voice.heard && backend)
                backend->Finish(voice.id);
            voice.clip.reset(); // marks it for removal below
            continue;
        }
        const float gain = GainOf(voice);
        if (gain != voice.sentGain) {
            voice.sentGain = gain;
            if (voice.heard && backend)
                backend->SetGain(voice.id, gain);
        }
    }
    // Removal waits until the loop is done, as erasing inside it would invalidate the iteration.
    std::erase_if(voices, [](const Voice& voice) { return voice.clip == nullptr; });
}

std::uint64_t AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<const AudioClip> clip, float scale,
                                      bool loop, bool main, float delay) {
    if (!clip)
        throw std::invalid_argument("AudioSystem::StartVoice: no clip");
    if (!(delay >= 0.0f))
        throw std::invalid_argument("AudioSystem::StartVoice: the delay must be >= 0");
    Voice voice{NextVoiceId(), &source, std::move(clip), std::clamp(scale, 0.0f, 1.0f),      loop,
                main,          false,   false,           Now() + static_cast<double>(delay), 0.0f};
    if (delay <= 0.0f)
        Begin(voice);
    voices.push_back(std::move(voice));
    return voices.back().id;
}

void AudioSystem::StopVoices(const AudioSource& source, bool mainOnly) {
    // The predicate also sends the stop to the backend. A voice still waiting for its delay was
    // never heard, so it is dropped without a command.
    std::erase_if(voices, [&](const Voice& voice) {
        if (voice.source != &source || (mainOnly && !voice.main))
            return false;
        if (voice.heard && backend)
            backend->Stop(voice.id);
        return true;
    });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    const double now = Now();
    // Tests the clock as well, so a voice past its end counts as silent even before Update removes
    // it.
    return std::any_of(voices.begin(), voices.end(),
                       [&](const Voice& voice) { return voice.source == &source && voice.clip && !Over(voice, now); });
}

void AudioSystem::StopAll() {
    for (const Voice& voice : voices)
        if (voice.heard && backend)
            backend->Stop(voice.id);
    voices.clear();
}

} // namespace Loom

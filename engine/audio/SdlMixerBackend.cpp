#include "engine/audio/SdlMixerBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/base/SharedLibrary.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace Loom {

namespace {

// SDL_mixer (and the decoders it pulls in: FLAC, Opus, Vorbis, MP3, MIDI, module files) is loaded
// when a run opens the sound device, not with the program: a headless run plays no sound.
struct Mixer {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_FadeOutChannel) FadeOutChannel = nullptr;
};

// Loaded once per process; throws AudioDeviceError saying why when it cannot be.
const Mixer& MixerLibrary() {
    static SharedLibrary library("libSDL2_mixer-2.0.so.0");
    static Mixer mixer;
    static const bool found =
        library.Find("Mix_OpenAudioDevice", mixer.OpenAudioDevice) && library.Find("Mix_QuerySpec", mixer.QuerySpec) &&
        library.Find("Mix_AllocateChannels", mixer.AllocateChannels) &&
        library.Find("Mix_HaltChannel", mixer.HaltChannel) && library.Find("Mix_FreeChunk", mixer.FreeChunk) &&
        library.Find("Mix_CloseAudio", mixer.CloseAudio) && library.Find("Mix_Playing", mixer.Playing) &&
        library.Find("Mix_Volume", mixer.Volume) && library.Find("Mix_PlayChannelTimed", mixer.PlayChannelTimed) &&
        library.Find("Mix_FadeOutChannel", mixer.FadeOutChannel);
    if (!found)
        throw AudioDeviceError("SDL_mixer cannot be loaded: " + library.Error());
    return mixer;
}

} // namespace

std::unique_ptr<SdlMixerBackend> SdlMixerBackend::Open() {
    const Mixer& mix = MixerLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw AudioDeviceError(std::string("no audio driver: ") + SDL_GetError());
    // No changes allowed: SDL converts to what the hardware wants in its own thread, and every clip
    // at the game's rate is converted here by a plain loop, without resampling.
    if (mix.OpenAudioDevice(FREQUENCY, AUDIO_S16SYS, 2, BUFFER_FRAMES, nullptr, 0) != 0) {
        const std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw AudioDeviceError("cannot open the audio device: " + why);
    }
    auto backend = std::unique_ptr<SdlMixerBackend>(new SdlMixerBackend());
    const char* name = SDL_GetCurrentAudioDriver();
    backend->driver = name ? name : "unknown";
    mix.QuerySpec(&backend->frequency, &backend->format, &backend->channels);
    backend->allocatedChannels = mix.AllocateChannels(FIRST_CHANNELS);
    backend->channelVoices.assign(static_cast<std::size_t>(backend->allocatedChannels), 0);
    return backend;
}

SdlMixerBackend::~SdlMixerBackend() {
    MixerLibrary().HaltChannel(-1);
    for (auto& [clip, converted] : chunks)
        MixerLibrary().FreeChunk(converted.chunk);
    MixerLibrary().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

namespace {

// A clip at the device's rate into 16-bit samples of the device's channel count (mono spread to
// both sides), or nullptr for any other case.
Uint8* ConvertDirect(const AudioClip& clip, int frequency, Uint16 format, int channels, int& bytes) {
    if (clip.Frequency() != frequency || format != AUDIO_S16SYS || (channels != 1 && channels != 2))
        return nullptr;
    const std::size_t frames = static_cast<std::size_t>(clip.Frames());
    bytes = static_cast<int>(frames * static_cast<std::size_t>(channels) * sizeof(Sint16));
    // At least one byte is requested, so an empty clip still yields a buffer and is not taken for
    // a failed conversion. SDL_malloc matches the way the mixer later frees it.
    auto* out = static_cast<Sint16*>(SDL_malloc(static_cast<std::size_t>(std::max(bytes, 1))));
    if (!out)
        return nullptr;
    const float* in = clip.Samples().data();
    // Scales and rounds half away from zero: 0.5 becomes 16383.5, then 16384, and -0.5 becomes
    // -16384. The cast cuts toward zero, so the half added needs the sign of the value. Clamping
    // first keeps the result inside 16 bits.
    auto sample = [](float v) {
        v = std::clamp(v, -1.0f, 1.0f) * 32767.0f;
        return static_cast<Sint16>(v >= 0.0f ? v + 0.5f : v - 0.5f);
    };
    if (clip.Channels() == channels) {
        for (std::size_t i = 0; i < frames * static_cast<std::size_t>(channels); ++i)
            out[i] = sample(in[i]);
    } else if (clip.Channels() == 1) { // mono to both sides
        for (std::size_t f = 0; f < frames; ++f)
            out[2 * f] = out[2 * f + 1] = sample(in[f]);
    } else { // stereo to one channel
        // The mean, not the sum, keeps two full-scale sides within range: 1.0 and 1.0 give 1.0.
        for (std::size_t f = 0; f < frames; ++f)
            out[f] = sample(0.5f * (in[2 * f] + in[2 * f + 1]));
    }
    return reinterpret_cast<Uint8*>(out);
}

} // namespace

Mix_Chunk* SdlMixerBackend::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    // Entries stay until the destructor, so a returned chunk remains valid while channels play it.
    if (auto found = chunks.find(clip.get()); found != chunks.end())
        return found->second.chunk;
    int direct = 0;
    if (Uint8* buffer = ConvertDirect(*clip, frequency, format, channels, direct)) {
        auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
        if (!chunk) {
            // No chunk owns the buffer yet, so it has to be freed here.
            SDL_free(buffer);
            return nullptr;
        }
        chunk->allocated = 1;
        chunk->abuf = buffer;
        chunk->alen = static_cast<Uint32>(direct);
        chunk->volume = MIX_MAX_VOLUME;
        chunks.emplace(clip.get(), Converted{clip, chunk});
        return chunk;
    }
    // Any other rate is converted once, with SDL's resampler, into the device's format.
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(clip->Channels()), clip->Frequency(),
                                                 format, static_cast<Uint8>(channels), frequency);
    if (!stream)
        return nullptr;
    const auto& samples = clip->Samples();
    // The flush makes the stream hand over the tail it holds back for resampling; without it the
    // end of the clip would be missing.
    bool ok = SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(float))) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    const int bytes = ok ? SDL_AudioStreamAvailable(stream) : 0;
    auto* buffer = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(std::max(bytes, 1))));
    auto* chunk = static_cast<Mix_Chunk*>(SDL_malloc(sizeof(Mix_Chunk)));
    // A short read counts as failure. A clip that converts to zero bytes skips the read and gets
    // an empty chunk.
    if (!buffer || !chunk || (bytes > 0 && SDL_AudioStreamGet(stream, buffer, bytes) != bytes))
        ok = false;
    SDL_FreeAudioStream(stream);
    if (!ok) {
        SDL_free(buffer);
        SDL_free(chunk);
        return nullptr;
    }
    chunk->allocated = 1; // Mix_FreeChunk frees the buffer too
    chunk->abuf = buffer;
    chunk->alen = static_cast<Uint32>(bytes);
    chunk->volume = MIX_MAX_VOLUME;
    chunks.emplace(clip.get(), Converted{clip, chunk});
    return chunk;
}

int SdlMixerBackend::FreeChannel() {
    for (int channel = 0; channel < allocatedChannels; ++channel)
        if (channelVoices[static_cast<std::size_t>(channel)] == 0 && MixerLibrary().Playing(channel) == 0)
            return channel;
    if (allocatedChannels < MAX_CHANNELS) {
        const int first = allocatedChannels;
        allocatedChannels = MixerLibrary().AllocateChannels(std::min(allocatedChannels * 2, MAX_CHANNELS));
        channelVoices.resize(static_cast<std::size_t>(allocatedChannels), 0);
        if (first < allocatedChannels)
            return first;
    }
    // Every channel busy: the oldest voice gives way.
    const auto oldest = std::min_element(voiceChannels.begin(), voiceChannels.end(),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
    if (oldest == voiceChannels.end())
        return -1;
    const int channel = oldest->second;
    MixerLibrary().HaltChannel(channel);
    channelVoices[static_cast<std::size_t>(channel)] = 0;
    voiceChannels.erase(oldest);
    return channel;
}

void SdlMixerBackend::Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    const int channel = chunk ? FreeChannel() : -1;
    if (channel < 0)
        return;
    MixerLibrary().Volume(channel, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (MixerLibrary().PlayChannelTimed(channel, chunk, loop ? -1 : 0, -1) < 0)
        return;
    voiceChannels[voice] = channel;
    channelVoices[static_cast<std::size_t>(channel)] = voice;
}

void SdlMixerBackend::SetGain(std::uint64_t voice, float gain) {
    if (auto found = voiceChannels.find(voice); found != voiceChannels.end())
        MixerLibrary().Volume(found->second, static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void SdlMixerBackend::Stop(std::uint64_t voice) {
    if (auto found = voiceChannels.find(voice); found != voiceChannels.end()) {
        MixerLibrary().FadeOutChannel(found->second, STOP_FADE_MS);
        channelVoices[static_cast<std::size_t>(found->second)] = 0;
        voiceChannels.erase(found);
    }
}

// Meant for voices that do not loop, as a looping channel would not fall silent by itself.
void SdlMixerBackend::Finish(std::uint64_t voice) {
    // The channel plays out what is left of the clip (the device may lag the game clock a little)
    // and is taken again once it has fallen silent.
    if (auto found = voiceChannels.find(voice); found != voiceChannels.end()) {
        channelVoices[static_cast<std::size_t>(found->second)] = 0;
        voiceChannels.erase(found);
    }
}

} // namespace Loom

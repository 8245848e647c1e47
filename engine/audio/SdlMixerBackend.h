#pragma once

#include "engine/audio/AudioBackend.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace Loom {

// No sound device could be opened; the message says why (SDL's own words).
class AudioDeviceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays voices on the sound device through SDL2_mixer: each voice takes a mixer channel, each
// clip becomes one chunk in the device's format the first time it plays. SDL picks the device
// driver; SDL_AUDIODRIVER=disk writes the mix to SDL_DISKAUDIOFILE instead of the speakers.
class SdlMixerBackend : public AudioBackend {
public:
    static constexpr int FREQUENCY = 44100;
    static constexpr int BUFFER_FRAMES = 1024;
    static constexpr int FIRST_CHANNELS = 32;
    static constexpr int MAX_CHANNELS = 256;
    // A stopped voice fades out over this long instead of being cut (a cut clicks).
    static constexpr int STOP_FADE_MS = 15;

    // Opens the default device in 16-bit stereo; throws AudioDeviceError when there is none.
    static std::unique_ptr<SdlMixerBackend> Open();
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    // The driver SDL chose ("pulseaudio", "alsa", "disk", ...).
    const std::string& Driver() const { return driver; }

    void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override;
    void SetGain(std::uint64_t voice, float gain) override;
    void Stop(std::uint64_t voice) override;
    void Finish(std::uint64_t voice) override;

private:
    SdlMixerBackend() = default;
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int FreeChannel();

    struct Converted {
        std::shared_ptr<const AudioClip> clip; // keeps the clip (and so the chunk's key) alive
        Mix_Chunk* chunk;
    };
    std::string driver;
    int frequency = 0;
    unsigned short format = 0;
    int channels = 0;
    int allocatedChannels = 0;
    std::unordered_map<const AudioClip*, Converted> chunks;
    std::unordered_map<std::uint64_t, int> voiceChannels;
    std::vector<std::uint64_t> channelVoices; // 0: no voice of ours
};

} // namespace Loom

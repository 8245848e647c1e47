#pragma once

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace Loom {

// A clip that cannot be read; the message names the file and what is wrong with it.
class AudioClipError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A sound in memory: interleaved 32-bit float samples (-1..1) at its own rate, one or two
// channels. Clips are shared: the resource cache, configuration objects and the voices playing
// them each hold one, so a clip stays alive while any of them still needs its samples.
class AudioClip {
public:
    // Throws std::invalid_argument for a rate or channel count the engine does not play (rates
    // 8000..192000 Hz, one or two channels) or samples that are not whole frames.
    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);

    // Reads a RIFF WAVE file: integer PCM of 8, 16, 24 or 32 bits or 32-bit float, one or two
    // channels. Throws AudioClipError naming the file for anything else.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file, std::string name);

    const std::string& Name() const { return name; }
    int Frequency() const { return frequency; }
    int Channels() const { return channels; }
    int Frames() const { return static_cast<int>(samples.size() / static_cast<std::size_t>(channels)); }
    // Seconds the clip lasts when played once.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(frequency); }
    const std::vector<float>& Samples() const { return samples; }

private:
    std::string name;
    int frequency;
    int channels;
    std::vector<float> samples;
};

} // namespace Loom

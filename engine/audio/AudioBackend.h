#pragma once

#include <cstdint>
#include <memory>

namespace Loom {

class AudioClip;

// Where voices are heard: the sound device (SDL2_mixer), a recorder for tests, or nothing.
// The audio system decides when a voice starts, how loud it is and when it is over; a backend
// only carries that out. Voice ids are unique for the process.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts playing `clip` from its beginning at `gain` (0..1), once or looping.
    virtual void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) = 0;
    virtual void SetGain(std::uint64_t voice, float gain) = 0;
    // Cuts the voice off now (a source stopped, a track replaced).
    virtual void Stop(std::uint64_t voice) = 0;
    // The voice's clip has played to its end: the backend may reuse what it held.
    virtual void Finish(std::uint64_t voice) = 0;
};

} // namespace Loom

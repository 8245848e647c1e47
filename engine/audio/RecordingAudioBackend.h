#pragma once

#include "engine/audio/AudioBackend.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Loom {

// A backend for tests: keeps every voice it was asked to play, in start order, with its gain as
// it was last set and how it ended, so a test can ask what is heard at any moment.
class RecordingAudioBackend : public AudioBackend {
public:
    enum class State { Playing, Finished, Stopped };
    struct Voice {
        std::uint64_t id;
        std::shared_ptr<const AudioClip> clip;
        float gain;
        bool loop;
        State state;
        // The audio clock when it started.
        double startedAt;
    };

    void Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, float gain, bool loop) override;
    void SetGain(std::uint64_t voice, float gain) override;
    void Stop(std::uint64_t voice) override;
    void Finish(std::uint64_t voice) override;

    // Every voice started so far.
    const std::vector<Voice>& Voices() const { return voices; }
    // Voices of the named clip started so far.
    std::size_t StartedCount(const std::string& clipName) const;
    // The voices playing now, and those of them at a gain above zero (what a listener hears).
    std::vector<const Voice*> Playing() const;
    std::vector<std::string> Audible() const;
    // The most recent voice of the named clip, or nullptr.
    const Voice* Last(const std::string& clipName) const;

private:
    Voice* Find(std::uint64_t id);
    std::vector<Voice> voices;
};

} // namespace Loom

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Loom {

// A bus of the mixer that sources are routed to; its volume (a linear gain, 0..1) scales every
// voice routed through it. Groups are shared by the mixer and the sources routed to them, so a
// source never points at a group that is gone.
class AudioMixerGroup {
public:
    explicit AudioMixerGroup(std::string name, float volume = 1.0f);

    const std::string& Name() const { return name; }
    // The volume at the audio clock's current time (part-way through a running transition).
    float Volume() const;
    // Sets the volume at once, ending a running transition.
    void SetVolume(float volume);
    // Blends from the current volume to `target` over `seconds` of the audio clock (linear in
    // gain); 0 seconds sets it at once.
    void TransitionTo(float target, float seconds);
    float TargetVolume() const { return to; }

private:
    std::string name;
    float from;
    float to;
    double start = 0.0;
    float duration = 0.0f;
};

class AudioMixer;

// A preset state of the mixer: a volume for each of its groups.
class AudioMixerSnapshot {
public:
    const std::string& Name() const { return name; }
    // The snapshot's volume for a group of its mixer.
    float VolumeOf(const AudioMixerGroup& group) const;
    // Blends every group of the mixer to this snapshot's volumes.
    void TransitionTo(float seconds);

private:
    friend class AudioMixer;
    AudioMixerSnapshot(AudioMixer& mixer, std::string name) : mixer(mixer), name(std::move(name)) {}
    AudioMixer& mixer;
    std::string name;
    std::map<const AudioMixerGroup*, float> volumes;
};

// Groups and preset states. The mixer owns its snapshots; a snapshot gives each group a
// volume, and a group it leaves out keeps full volume in that state.
class AudioMixer {
public:
    AudioMixer() = default;
    AudioMixer(const AudioMixer&) = delete;
    AudioMixer& operator=(const AudioMixer&) = delete;

    // Throws std::invalid_argument for an empty or repeated name, or a volume outside 0..1.
    const std::shared_ptr<AudioMixerGroup>& AddGroup(const std::string& name, float volume = 1.0f);
    // Throws std::invalid_argument for an empty or repeated name, a group the mixer does not
    // have, or a volume outside 0..1.
    AudioMixerSnapshot& AddSnapshot(const std::string& name, const std::map<std::string, float>& groupVolumes);

    // The group or snapshot of that name, or nullptr.
    std::shared_ptr<AudioMixerGroup> FindGroup(const std::string& name) const;
    AudioMixerSnapshot* FindSnapshot(const std::string& name) const;
    const std::vector<std::shared_ptr<AudioMixerGroup>>& Groups() const { return groups; }

    // Blends every group to the snapshot's volumes over `seconds` (negative is an error);
    // the snapshot must belong to this mixer.
    void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
    // The snapshot of the last transition, or nullptr before the first.
    const AudioMixerSnapshot* CurrentSnapshot() const { return current; }

private:
    std::vector<std::shared_ptr<AudioMixerGroup>> groups;
    std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots;
    const AudioMixerSnapshot* current = nullptr;
};

} // namespace Loom

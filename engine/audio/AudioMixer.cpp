/*
 * Computes group volumes on demand from the audio clock, so a transition needs no update of its
 * own. A group stores the two ends, the start time and the duration of its last change, and Volume
 * works out the point between them whenever AudioSystem asks for a voice's gain. A snapshot is a
 * table of target volumes, and applying it starts one transition for each group of its mixer.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Loom {

namespace {

void CheckVolume(float volume, const std::string& what) {
    // Written as a negated range test so that NaN, for which both comparisons are false, is
    // refused too.
    if (!(volume >= 0.0f && volume <= 1.0f))
        throw std::invalid_argument(what + ": volume " + std::to_string(volume) + " is outside 0..1");
}

} // namespace

AudioMixerGroup::AudioMixerGroup(std::string name, float volume) : name(std::move(name)), from(volume), to(volume) {
    CheckVolume(volume, "AudioMixerGroup '" + this->name + "'");
}

// Linear between the two ends: going from 1 to 0.5 over 2 seconds, the volume 0.5 seconds in is 1
// - 0.5 x 0.25 = 0.875. A duration of zero means no transition, which also keeps the division
// below valid.
float AudioMixerGroup::Volume() const {
    if (duration <= 0.0f)
        return to;
    const double elapsed = AudioSystem::Now() - start;
    // The same tolerance as timed waits, so a frame landing on the transition's end sees the target.
    if (elapsed + AudioSystem::TIME_TOLERANCE >= duration)
        return to;
    const float progress = static_cast<float>(std::max(elapsed, 0.0) / duration);
    return from + (to - from) * progress;
}

void AudioMixerGroup::SetVolume(float volume) {
    CheckVolume(volume, "AudioMixerGroup '" + name + "'");
    from = to = volume;
    duration = 0.0f;
}

void AudioMixerGroup::TransitionTo(float target, float seconds) {
    CheckVolume(target, "AudioMixerGroup '" + name + "'");
    if (!(seconds >= 0.0f))
        throw std::invalid_argument("AudioMixerGroup '" + name + "': transition time must be >= 0");
    // Volume() must be read before the other fields change, since it is computed from them. A
    // transition that interrupts another therefore continues from the volume reached so far,
    // without a jump.
    from = Volume();
    to = target;
    start = AudioSystem::Now();
    duration = seconds;
}

// A group added to the mixer after the snapshot was made is not in the table either, and gets full
// volume.
float AudioMixerSnapshot::VolumeOf(const AudioMixerGroup& group) const {
    auto found = volumes.find(&group);
    return found == volumes.end() ? 1.0f : found->second;
}

void AudioMixerSnapshot::TransitionTo(float seconds) {
    mixer.TransitionToSnapshot(*this, seconds);
}

// The returned reference points into `groups`, so it holds only until the next AddGroup; copy the
// pointer to keep the group.
const std::shared_ptr<AudioMixerGroup>& AudioMixer::AddGroup(const std::string& name, float volume) {
    if (name.empty())
        throw std::invalid_argument("AudioMixer: a group needs a name");
    if (FindGroup(name))
        throw std::invalid_argument("AudioMixer: a second group named '" + name + "'");
    return groups.emplace_back(std::make_shared<AudioMixerGroup>(name, volume));
}

AudioMixerSnapshot& AudioMixer::AddSnapshot(const std::string& name, const std::map<std::string, float>& groupVolumes) {
    if (name.empty())
        throw std::invalid_argument("AudioMixer: a snapshot needs a name");
    if (FindSnapshot(name))
        throw std::invalid_argument("AudioMixer: a second snapshot named '" + name + "'");
    // The snapshot is filled before it joins the mixer, so an unknown group or a bad volume leaves
    // the mixer unchanged. The constructor is private to the class and its friend, which
    // std::make_unique could not call.
    auto snapshot = std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(*this, name));
    for (const auto& [groupName, volume] : groupVolumes) {
        const std::shared_ptr<AudioMixerGroup> group = FindGroup(groupName);
        if (!group)
            throw std::invalid_argument("AudioMixer: snapshot '" + name + "' names the unknown group '" + groupName +
                                        "'");
        CheckVolume(volume, "AudioMixer: snapshot '" + name + "', group '" + groupName + "'");
        snapshot->volumes[group.get()] = volume;
    }
    // This reference stays valid as more snapshots are added, because the vector moves the owning
    // pointers and not the snapshots.
    return *snapshots.emplace_back(std::move(snapshot));
}

std::shared_ptr<AudioMixerGroup> AudioMixer::FindGroup(const std::string& name) const {
    for (const auto& group : groups)
        if (group->Name() == name)
            return group;
    return nullptr;
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(const std::string& name) const {
    for (const auto& snapshot : snapshots)
        if (snapshot->Name() == name)
            return snapshot.get();
    return nullptr;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
    // Snapshot volumes are keyed by group address, so another mixer's snapshot would match no
    // group here and send them all to full volume.
    if (&snapshot.mixer != this)
        throw std::invalid_argument("AudioMixer: snapshot '" + snapshot.Name() + "' belongs to another mixer");
    if (!(seconds >= 0.0f))
        throw std::invalid_argument("AudioMixer: transition time must be >= 0");
    for (const auto& group : groups)
        group->TransitionTo(snapshot.VolumeOf(*group), seconds);
    // Set as the transition starts, not when it ends, and later volume changes on single groups do
    // not reset it.
    current = &snapshot;
}

} // namespace Loom

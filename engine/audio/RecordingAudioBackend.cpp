/*
 * Records the commands of the audio system instead of making sound. Start appends an entry, and
 * SetGain, Stop and Finish look it up by id and change it in place. Entries are not removed when a
 * voice ends, so the queries can answer for past voices as well as for those playing.
 */
#include "engine/audio/RecordingAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <stdexcept>

namespace Loom {

void RecordingAudioBackend::Start(std::uint64_t voice, const std::shared_ptr<const AudioClip>& clip, float gain,
                                  bool loop) {
    // Ids are unique for the process, so a repeat means the same voice was started again.
    if (Find(voice))
        throw std::logic_error("RecordingAudioBackend: voice " + std::to_string(voice) + " started twice");
    voices.push_back({voice, clip, gain, loop, State::Playing, AudioSystem::Now()});
}

// The pointer leads into the vector and holds only until the next Start, which may move the
// entries.
RecordingAudioBackend::Voice* RecordingAudioBackend::Find(std::uint64_t id) {
    auto found = std::find_if(voices.begin(), voices.end(), [id](const Voice& v) { return v.id == id; });
    return found == voices.end() ? nullptr : &*found;
}

// Commands for a voice the backend never started, or one already over, are faults of the audio
// system: the recorder refuses them so a test sees them.
void RecordingAudioBackend::SetGain(std::uint64_t id, float gain) {
    Voice* voice = Find(id);
    if (!voice || voice->state != State::Playing)
        throw std::logic_error("RecordingAudioBackend: gain for voice " + std::to_string(id) + " that does not play");
    voice->gain = gain;
}

void RecordingAudioBackend::Stop(std::uint64_t id) {
    Voice* voice = Find(id);
    if (!voice || voice->state != State::Playing)
        throw std::logic_error("RecordingAudioBackend: stop for voice " + std::to_string(id) + " that does not play");
    // Stopped marks a voice that was cut off, Finished one whose clip ran out. Both are final,
    // since further commands require Playing.
    voice->state = State::Stopped;
}

void RecordingAudioBackend::Finish(std::uint64_t id) {
    Voice* voice = Find(id);
    if (!voice || voice->state != State::Playing)
        throw std::logic_error("RecordingAudioBackend: end of voice " + std::to_string(id) + " that does not play");
    voice->state = State::Finished;
}

std::size_t RecordingAudioBackend::StartedCount(const std::string& clipName) const {
    // Counts ended voices too. Each entry shares ownership of its clip, so the name can still be
    // read after the audio system has let the clip go.
    return static_cast<std::size_t>(
        std::count_if(voices.begin(), voices.end(), [&](const Voice& v) { return v.clip->Name() == clipName; }));
}

// The pointers lead into the recorder's own list, so use them before another voice starts. Looping
// voices stay here until they are stopped.
std::vector<const RecordingAudioBackend::Voice*> RecordingAudioBackend::Playing() const {
    std::vector<const Voice*> playing;
    for (const Voice& voice : voices)
        if (voice.state == State::Playing)
            playing.push_back(&voice);
    return playing;
}

std::vector<std::string> RecordingAudioBackend::Audible() const {
    std::vector<std::string> names;
    // Keeps start order and repeats a name for each voice of the same clip that is heard.
    for (const Voice* voice : Playing())
        if (voice->gain > 0.0f)
            names.push_back(voice->clip->Name());
    return names;
}

const RecordingAudioBackend::Voice* RecordingAudioBackend::Last(const std::string& clipName) const {
    // Entries are in start order, so searching from the back meets the latest voice first, whether
    // it still plays or not.
    for (auto it = voices.rbegin(); it != voices.rend(); ++it)
        if (it->clip->Name() == clipName)
            return &*it;
    return nullptr;
}

} // namespace Loom

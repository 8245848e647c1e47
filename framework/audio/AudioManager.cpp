/*
 * Reads the mixer asset into a plain record, fills the mixer from it, then resolves the record's
 * names into the snapshots and groups that the rest of the audio code uses. Refresh later picks
 * one of the four snapshots from the two settings. Reading has to come first, since until then the
 * snapshot pointers are null and Refresh changes nothing.
 */
#include "framework/audio/AudioManager.h"

#include "engine/audio/AudioResources.h"
#include "engine/base/JsonInput.h"
#include "framework/config/ConfigModel.h"

namespace Loomkit::Audio {

namespace {

// The asset as written; names are resolved against the mixer it describes.
struct AudioManagerRecord {
    float transitionDuration = 0.1f;
    std::map<std::string, float> groups;
    std::map<std::string, std::map<std::string, float>> snapshots;
    std::string both, sfx, music, none, sfxGroup, musicGroup;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("transitionDuration", transitionDuration);
        fields.Required("groups", groups).Required("snapshots", snapshots);
        fields.Required("both", both).Required("sfx", sfx).Required("music", music).Required("none", none);
        fields.Required("sfxGroup", sfxGroup).Required("musicGroup", musicGroup);
    }
};

} // namespace

std::unique_ptr<AudioManager> AudioManager::Load(const std::filesystem::path& file) {
    auto manager = std::make_unique<AudioManager>();
    manager->Read(file);
    return manager;
}

void AudioManager::PostConstruct() {
    Read(Loom::AudioResources::Folder() / FILE_NAME);
}

void AudioManager::Read(const std::filesystem::path& file) {
    using Config::ContentError;
    // One read per manager: a second would add to a mixer already filled. A read that failed after
    // adding groups also counts, so trying again takes a new manager.
    if (!mixer.Groups().empty())
        throw std::logic_error("AudioManager: the asset was read already");
    Loom::JsonInput::Json document;
    try {
        document = Loom::JsonInput::ReadFile(file, MAX_FILE_BYTES);
    } catch (const Loom::JsonInputError& error) {
        throw ContentError(error.what());
    }
    AudioManagerRecord record;
    // Bad values, whether found by the record's reader or by the checks below, surface as
    // std::invalid_argument and leave as one ContentError prefixed with the file.
    try {
        Utils::Structures::ReadJsonObject(document, record);
        // Written as a negated comparison so that NaN, which fails every comparison, is rejected
        // along with negative times.
        if (!(record.transitionDuration >= 0.0f))
            throw std::invalid_argument("$.transitionDuration: expected a time of 0 seconds or more");
        for (const auto& [name, volume] : record.groups)
            mixer.AddGroup(name, volume);
        for (const auto& [name, volumes] : record.snapshots)
            mixer.AddSnapshot(name, volumes);
        // Resolves a name only after the mixer is filled; `member` puts the JSON key into the
        // error, as in "$.sfx: no snapshot named 'X'".
        auto state = [&](const std::string& name, const char* member) {
            Loom::AudioMixerSnapshot* snapshot = mixer.FindSnapshot(name);
            if (!snapshot)
                throw std::invalid_argument(std::string("$.") + member + ": no snapshot named '" + name + "'");
            return snapshot;
        };
        auto group = [&](const std::string& name, const char* member) {
            std::shared_ptr<Loom::AudioMixerGroup> found = mixer.FindGroup(name);
            if (!found)
                throw std::invalid_argument(std::string("$.") + member + ": no group named '" + name + "'");
            return found;
        };
        transitionDuration = record.transitionDuration;
        both = state(record.both, "both");
        sfx = state(record.sfx, "sfx");
        music = state(record.music, "music");
        none = state(record.none, "none");
        sfxGroup = group(record.sfxGroup, "sfxGroup");
        musicGroup = group(record.musicGroup, "musicGroup");
    } catch (const std::invalid_argument& error) {
        throw ContentError(file.string() + ": " + error.what());
    }
}

void AudioManager::Refresh(bool sfxEnabled, bool musicEnabled) {
    // Effects on with music off picks `sfx`, the reverse picks `music`, and both off picks `none`.
    Loom::AudioMixerSnapshot* state = sfxEnabled ? (musicEnabled ? both : sfx) : (musicEnabled ? music : none);
    // The first state is taken at once: there is nothing playing yet to blend from, and a blend
    // from the groups' authored volumes would let the music be heard for a moment when it is off.
    if (state)
        mixer.TransitionToSnapshot(*state, mixer.CurrentSnapshot() ? transitionDuration : 0.0f);
}

} // namespace Loomkit::Audio

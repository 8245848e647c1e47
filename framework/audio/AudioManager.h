#pragma once

#include "engine/audio/AudioMixer.h"
#include "framework/api/IAudioPlayer.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace Loomkit::Audio {

// The game's mixer and how the two sound settings choose its state: both groups audible,
// effects only, music only, or silent, blended over `transitionDuration`. An authored asset,
// content/audio/AudioManager.json:
//     {"transitionDuration": 0.1,
//      "groups": {"Music": 1, "Sfx": 1},
//      "snapshots": {"Both": {"Music": 0.8, "Sfx": 1}, "SfxOnly": {"Music": 0, "Sfx": 1}, ...},
//      "both": "Both", "sfx": "SfxOnly", "music": "MusicOnly", "none": "None",
//      "sfxGroup": "Sfx", "musicGroup": "Music"}
class AudioManager : public Api::IAudioManager {
public:
    static constexpr const char* FILE_NAME = "AudioManager.json";
    // Far above a mixer of any size.
    static constexpr std::uintmax_t MAX_FILE_BYTES = 256 * 1024;

    float transitionDuration = 0.1f;
    Loom::AudioMixerSnapshot* both = nullptr;
    Loom::AudioMixerSnapshot* sfx = nullptr;
    Loom::AudioMixerSnapshot* music = nullptr;
    Loom::AudioMixerSnapshot* none = nullptr;
    std::shared_ptr<Loom::AudioMixerGroup> sfxGroup;
    std::shared_ptr<Loom::AudioMixerGroup> musicGroup;

    // Reads the asset; throws Config::ContentError naming the file and the JSON path when it is
    // missing, not valid JSON, or names a group or state its mixer does not have.
    static std::unique_ptr<AudioManager> Load(const std::filesystem::path& file);
    // Made by the context (on first request): reads the asset of the audio folder.
    void PostConstruct();

    // The state for the two settings, blended to in `transitionDuration` (the first one is set at once).
    void Refresh(bool sfxEnabled, bool musicEnabled);

    std::shared_ptr<Loom::AudioMixerGroup> SfxGroup() override { return sfxGroup; }
    std::shared_ptr<Loom::AudioMixerGroup> MusicGroup() { return musicGroup; }
    Loom::AudioMixer& Mixer() { return mixer; }

private:
    void Read(const std::filesystem::path& file);
    Loom::AudioMixer mixer;
};

} // namespace Loomkit::Audio

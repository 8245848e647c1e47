#pragma once

#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Loom {

// The clips of the content folder by name: "Move1" is "<content>/audio/Move1.wav". A clip is
// read on its first request and kept for the run.
class AudioResources {
public:
    // The named clip, or nullptr when it cannot be read: then the error "[Audio] Cannot load the
    // clip '<name>': <file>: <reason>" is logged (once per file) and the game plays on without it.
    static std::shared_ptr<const AudioClip> Load(const std::string& name);
    // The same from another folder of clips.
    static std::shared_ptr<const AudioClip> Load(const std::string& name, const std::filesystem::path& folder);

    // Where clips are read; by default the "audio" folder of the run's content folder.
    static void SetFolder(std::filesystem::path folder);
    static std::filesystem::path Folder();

    // Forgets every clip read so far (and every failure), so the next request reads again.
    static void Clear();
};

} // namespace Loom

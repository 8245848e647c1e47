#include "engine/audio/AudioResources.h"

#include "engine/base/Log.h"
#include "engine/store/DataFolder.h"

#include <map>

namespace Loom {

namespace {

struct Cache {
    std::filesystem::path folder;
    // By file; a file that failed keeps nullptr, so it is reported once.
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// A clip name is a plain file name without extension: no folders, nothing hidden.
bool IsPlainName(const std::string& name) {
    return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string::npos;
}

} // namespace

std::shared_ptr<const AudioClip> AudioResources::Load(const std::string& name) {
    return Load(name, Folder());
}

std::shared_ptr<const AudioClip> AudioResources::Load(const std::string& name, const std::filesystem::path& folder) {
    Cache& cache = TheCache();
    const std::filesystem::path file = folder / (name + ".wav");
    // Kept by file, so a run that moves its content folder reads the clips of the new one.
    if (auto found = cache.clips.find(file.string()); found != cache.clips.end())
        return found->second;
    std::shared_ptr<const AudioClip> clip;
    if (!IsPlainName(name)) {
        Log::Error("[Audio] Cannot load the clip '" + name + "': " + file.string() + ": not a plain clip name");
    } else {
        try {
            clip = AudioClip::LoadWav(file, name);
        } catch (const AudioClipError& e) {
            Log::Error("[Audio] Cannot load the clip '" + name + "': " + e.what());
        }
    }
    cache.clips.emplace(file.string(), clip);
    return clip;
}

void AudioResources::SetFolder(std::filesystem::path folder) {
    TheCache().folder = std::move(folder);
}

std::filesystem::path AudioResources::Folder() {
    const Cache& cache = TheCache();
    return cache.folder.empty() ? RunFolders::Content() / "audio" : cache.folder;
}

void AudioResources::Clear() {
    TheCache().clips.clear();
}

} // namespace Loom

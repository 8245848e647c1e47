#pragma once

#include "framework/prefs/JsonFields.h"

#include <memory>
#include <string>

namespace Loom {
class AudioClip;
}

namespace Loomkit::Audio {

// A clip with the volume it is played at. In content it is written by the clip's name,
// {"clip": "ButtonClick", "volume": 0.8}: the name of a file in content/audio without ".wav"; an
// empty name is no clip. A clip that cannot be read logs an error naming the file and stays
// none, so the sound is left out and the game goes on.
struct AudioClipData {
    std::shared_ptr<const Loom::AudioClip> clip;
    // 0..1.
    float volume = 1.0f;

    Utils::Structures::OrderedJson WriteJsonValue() const;
    // Throws std::invalid_argument naming `path` for a value that is not such an object or a
    // volume outside 0..1.
    void ReadJsonValue(const Utils::Structures::OrderedJson& json, const std::string& path);
};

} // namespace Loomkit::Audio

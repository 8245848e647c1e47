#pragma once

#include "framework/audio/AudioClipData.h"
#include "framework/config/AbstractConfig.h"

#include <vector>

namespace Loomkit::Audio {

// The interface's sounds: button clicks, tab changes, windows, and one clip per result star.
class AudioClipsConfig : public Config::JsonConfig<AudioClipsConfig> {
public:
    AudioClipData buttonClick;
    AudioClipData tabChange;
    AudioClipData window;
    std::vector<AudioClipData> resultStars;

    // The clip data of result star `index`, or nullptr when `index` is negative or not below the
    // number of entries.
    const AudioClipData* GetResultStarClip(int index) const;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("buttonClick", buttonClick)("tabChange", tabChange)("window", window)("resultStars", resultStars);
    }
};

} // namespace Loomkit::Audio

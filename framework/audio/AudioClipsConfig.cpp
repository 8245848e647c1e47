/*
 * Bounds-checked lookup of a star's clip; the returned pointer goes into the vector, so resizing
 * resultStars invalidates it.
 */
#include "framework/audio/AudioClipsConfig.h"

namespace Loomkit::Audio {

const AudioClipData* AudioClipsConfig::GetResultStarClip(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= resultStars.size())
        return nullptr;
    return &resultStars[static_cast<std::size_t>(index)];
}

} // namespace Loomkit::Audio

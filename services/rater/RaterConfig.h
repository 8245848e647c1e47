#pragma once

#include "framework/config/AbstractConfig.h"

#include <string>

namespace Loomkit::Rater {

// The rating prompt's limits and the game's store identifiers.
class RaterConfig : public Config::JsonConfig<RaterConfig> {
public:
    std::string itunesBundleID;
    std::string googlePlayBundleID;
    // The most prompts ever shown.
    int maxTryCount = 3;
    // Completed levels before the first prompt.
    int minLevelsCompleted = 10;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("itunesBundleID", itunesBundleID)("googlePlayBundleID", googlePlayBundleID)("maxTryCount", maxTryCount)(
            "minLevelsCompleted", minLevelsCompleted);
    }
};

} // namespace Loomkit::Rater

/*
 * Gives ad placements and results as text; the ad log messages use the placement names.
 */
#include "framework/audio/AdSignals.h"

namespace Loomkit::Ads {

const char* ToString(AdPlacement placement) {
    switch (placement) {
    case AdPlacement::Level:
        return "Level";
    case AdPlacement::Hints:
        return "Hints";
    case AdPlacement::Focus:
        return "Focus";
    case AdPlacement::Banner:
        return "Banner";
    }
    // A number that matches no placement, such as a cast 4, ends here instead of running off the
    // function.
    return "Unknown";
}

const char* ToString(AdResult result) {
    switch (result) {
    case AdResult::Finished:
        return "Finished";
    case AdResult::Skipped:
        return "Skipped";
    case AdResult::Failed:
        return "Failed";
    }
    return "Unknown";
}

} // namespace Loomkit::Ads

#pragma once

#include "framework/audio/IVibrationPlayer.h"
#include "framework/config/AbstractConfig.h"

#include <stdexcept>
#include <string>

namespace Loomkit::Vibration {

// How pulses start out: the vibration setting of a first run, and the kind played when a caller
// asks for none (9).
class VibrationsConfig : public Config::JsonConfig<VibrationsConfig> {
public:
    bool startEnabled = true;
    HapticTypes defaultHapticType = HapticTypes::LightImpact;

    template <typename Fields> void VisitFields(Fields& fields) {
        int kind = static_cast<int>(defaultHapticType);
        fields("startEnabled", startEnabled)("defaultHapticType", kind);
        if (kind < 0 || kind > 9)
            throw std::invalid_argument("defaultHapticType: a haptic kind from 0 to 9, not " + std::to_string(kind));
        defaultHapticType = static_cast<HapticTypes>(kind);
    }
};

} // namespace Loomkit::Vibration

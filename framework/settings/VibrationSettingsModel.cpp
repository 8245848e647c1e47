/*
 * Settles and stores the vibration setting; the first refresh overrides it with the configured
 * start value, so it must run before the player can toggle.
 */
#include "framework/settings/VibrationSettingsModel.h"

namespace Loomkit::Vibration {

void VibrationSettingsModel::Refresh() {
    bool value = VibrationEnabled();
    if (ftueVibration) {
        ftueVibration = false;
        value = vibrationsConfig->startEnabled;
    }
    Refresh(value);
}

void VibrationSettingsModel::Refresh(bool vibrationsEnabled) {
    vibrationSwitch.vibrationEnabled = vibrationsEnabled;
    OnRefresh.Dispatch();
}

} // namespace Loomkit::Vibration

#pragma once

#include "engine/base/CallbackList.h"
#include "framework/context/InjectionBinder.h"
#include "framework/context/Injector.h"
#include "framework/prefs/CustomPP.h"
#include "framework/settings/VibrationsConfig.h"

namespace Loomkit::Vibration {

// The player's vibration setting, kept in the store.
struct VibrationSwitch {
    Prefs::BoolPP vibrationEnabled{"Loomkit.Vibration.VibrationEnabled", true};
};

// The vibration setting. The first refresh of the first run takes the configured start value in
// place of the default; from then on the player's choice stays.
class VibrationSettingsModel {
public:
    VibrationsConfig* vibrationsConfig = nullptr;
    void Inject(Context::Injector& inject) { inject(vibrationsConfig); }

    // True until the first run's start value was applied.
    Prefs::BoolPP ftueVibration{"Loomkit.Vibration.FTUEVibration", true};
    VibrationSwitch vibrationSwitch;
    Loom::CallbackList<> OnRefresh;

    bool VibrationEnabled() const { return vibrationSwitch.vibrationEnabled; }
    void ToggleVibration() { SetVibration(!VibrationEnabled()); }
    void SetVibration(bool enabled) {
        vibrationSwitch.vibrationEnabled = enabled;
        Refresh();
    }
    void Refresh();
    // Stores the setting, then OnRefresh.
    void Refresh(bool vibrationsEnabled);
    void Init() { Refresh(); }
};

} // namespace Loomkit::Vibration

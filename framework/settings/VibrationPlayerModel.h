#pragma once

#include "engine/app/Haptics.h"
#include "framework/audio/IVibrationPlayer.h"
#include "framework/context/InjectionBinder.h"
#include "framework/settings/VibrationSettingsModel.h"

#include <optional>
#include <string>
#include <vector>

namespace Loomkit::Vibration {

// A vibration pattern's timings (ms) and amplitudes (0..255) as phones take it.
struct WaveFormAsset {
    std::vector<long> timings;
    std::vector<int> amplitudes;
};
// A controller's rumble: timings (ms) with low and high frequency amplitudes (0..1).
struct RumbleWaveFormAsset {
    std::vector<long> timings;
    std::vector<float> lowFrequencyAmplitudes, highFrequencyAmplitudes;
};

// Every haptic pulse of the game goes through here: nothing is felt while the player has
// vibration off, and a pulse of kind none is the configured default kind. The pulses go to the
// platform's haptics service (none installed: nothing happens).
class VibrationPlayerModel final : public IVibrationPlayer {
public:
    VibrationSettingsModel* vibrationSettings = nullptr;
    VibrationsConfig* vibrationsConfig = nullptr;
    void Inject(Context::Injector& inject) { inject(vibrationSettings)(vibrationsConfig); }

    void PlayVibration(HapticTypes type) override;
    void PlayAdvancedPattern(const std::string& AHAPFile, const WaveFormAsset* androidWaveFormAsset,
                             const RumbleWaveFormAsset* rumbleWaveFormAsset);
    void PlayContinuousHaptic(float intensity, float sharpness, float time);

private:
    bool Enabled() const { return vibrationSettings->VibrationEnabled() && Loom::Haptics::Service() != nullptr; }
};

} // namespace Loomkit::Vibration

namespace Loomkit::Haptic {
// The engine's own haptic call: on this platform it does nothing (the vibration feature's player
// model is the way pulses are played).
class HapticFeedback {
public:
    static void Trigger() {}
};
} // namespace Loomkit::Haptic

/*
 * Turns the game's haptic requests into calls on the platform's haptics service. Each method asks
 * Enabled() first, which also checks that a service is installed, so Service() is only
 * dereferenced behind that test.
 */
#include "framework/settings/VibrationPlayerModel.h"

namespace Loomkit::Vibration {

void VibrationPlayerModel::PlayVibration(HapticTypes type) {
    // Replaced once only: if the configured default is itself None, None is what the service gets.
    if (type == HapticTypes::None)
        type = vibrationsConfig->defaultHapticType;
    if (Enabled())
        Loom::Haptics::Service()->Play(static_cast<int>(type));
}

void VibrationPlayerModel::PlayAdvancedPattern(const std::string& AHAPFile, const WaveFormAsset* androidWaveFormAsset,
                                               const RumbleWaveFormAsset* rumbleWaveFormAsset) {
    if (!Enabled())
        return;
    Loom::IHapticsService::Pattern pattern;
    pattern.hapticText = AHAPFile;
    // Either asset may be null; its lists then stay empty and the rest of the pattern is still
    // sent.
    if (androidWaveFormAsset != nullptr) {
        pattern.timings = androidWaveFormAsset->timings;
        pattern.amplitudes = androidWaveFormAsset->amplitudes;
    }
    if (rumbleWaveFormAsset != nullptr) {
        pattern.rumbleTimings = rumbleWaveFormAsset->timings;
        pattern.rumbleLow = rumbleWaveFormAsset->lowFrequencyAmplitudes;
        pattern.rumbleHigh = rumbleWaveFormAsset->highFrequencyAmplitudes;
    }
    // Fixed here, independent of the configured default kind.
    pattern.fallbackKind = static_cast<int>(HapticTypes::LightImpact);
    Loom::Haptics::Service()->PlayPattern(pattern);
}

void VibrationPlayerModel::PlayContinuousHaptic(float intensity, float sharpness, float time) {
    if (Enabled())
        Loom::Haptics::Service()->PlayContinuous(intensity, sharpness, time, static_cast<int>(HapticTypes::None));
}

} // namespace Loomkit::Vibration

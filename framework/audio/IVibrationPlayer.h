#pragma once

namespace Loomkit::Vibration {

// Haptic pulse kinds, as the platform's haptics service numbers them.
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
    None = 9, // "the configured default kind"
};

// What the board's sound controller needs of the vibration feature: a pulse of a kind, which
// the player's vibration setting may silence. The vibration feature's player model implements it.
class IVibrationPlayer {
public:
    virtual ~IVibrationPlayer() = default;
    virtual void PlayVibration(HapticTypes type) = 0;
};

} // namespace Loomkit::Vibration

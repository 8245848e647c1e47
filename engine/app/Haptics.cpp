/*
 * Gives haptic kinds readable names and implements the recording service, which appends every
 * request to a list and, while log is on, also writes it to the log.
 */
#include "engine/app/Haptics.h"

#include "engine/base/Log.h"

namespace Loom {

std::string Haptics::KindName(int kind) {
    static const char* const NAMES[] = {"Selection",    "Success",     "Warning",     "Failure",    "LightImpact",
                                        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact", "None"};
    // The bounds must match the ten names above; kind 4 gives "LightImpact", while 12 falls
    // outside and gives "12".
    return kind >= 0 && kind <= 9 ? NAMES[kind] : std::to_string(kind);
}

void RecordingHaptics::Play(int kind) {
    played.push_back({Entry::What::Pulse, kind});
    if (log)
        Log::Info("[Haptics] Pulse " + Haptics::KindName(kind));
}

void RecordingHaptics::PlayPattern(const Pattern& pattern) {
    played.push_back({Entry::What::Pattern, pattern.fallbackKind});
    if (log)
        Log::Info("[Haptics] Pattern " + Haptics::KindName(pattern.fallbackKind));
}

void RecordingHaptics::PlayContinuous(float intensity, float, float seconds, int kind) {
    // The sharpness is left unnamed because an entry has no field for it; pulses and patterns
    // leave intensity and seconds at 0.
    played.push_back({Entry::What::Continuous, kind, intensity, seconds});
    if (log)
        Log::Info("[Haptics] Continuous " + std::to_string(intensity) + " for " + std::to_string(seconds) + " s");
}

} // namespace Loom

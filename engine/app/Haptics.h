#pragma once

#include <string>
#include <vector>

namespace Loom {

// The device's haptics: short pulses of a kind, patterns and continuous pulses. The platform installs
// a service (a game controller's rumble on the desktop); without one nothing is felt. Kinds are the
// platform's numbers: selection 0, success 1, warning 2, failure 3, light 4, medium 5, heavy 6,
// rigid 7 and soft 8 impact, none 9.
class IHapticsService {
public:
    virtual ~IHapticsService() = default;
    virtual void Play(int kind) = 0;
    // A pattern as each kind of device takes it: a haptic pattern text (the phones' own format),
    // vibration timings (ms) and amplitudes (0..255), a controller's rumble timings (ms) with low and
    // high frequency amplitudes (0..1), and the kind to play where none of these can be.
    struct Pattern {
        std::string hapticText;
        std::vector<long> timings;
        std::vector<int> amplitudes;
        std::vector<long> rumbleTimings;
        std::vector<float> rumbleLow, rumbleHigh;
        int fallbackKind = 4;
    };
    virtual void PlayPattern(const Pattern& pattern) = 0;
    // Intensity and sharpness 0..1, for `seconds`.
    virtual void PlayContinuous(float intensity, float sharpness, float seconds, int kind) = 0;
};

// Keeps what it is asked to play, and logs each pulse as "[Haptics] Pulse <kind>" (tests, and runs
// that record their pulses).
class RecordingHaptics final : public IHapticsService {
public:
    struct Entry {
        enum class What { Pulse, Pattern, Continuous } what;
        int kind;
        float intensity = 0.0f, seconds = 0.0f;
    };
    std::vector<Entry> played;
    bool log = true;

    void Play(int kind) override;
    void PlayPattern(const Pattern& pattern) override;
    void PlayContinuous(float intensity, float sharpness, float seconds, int kind) override;
};

class Haptics {
public:
    // The service in use, or null (nothing is felt).
    static IHapticsService* Service() { return service; }
    // Not owned; null for none. Returns the previous one.
    static IHapticsService* SetService(IHapticsService* next) {
        IHapticsService* previous = service;
        service = next;
        return previous;
    }
    // "LightImpact", or the number of an unknown kind.
    static std::string KindName(int kind);

private:
    static inline IHapticsService* service = nullptr;
};

} // namespace Loom

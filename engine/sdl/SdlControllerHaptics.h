#pragma once

#include "engine/app/Haptics.h"

typedef struct _SDL_GameController SDL_GameController;

namespace Loom {

// Haptic pulses as the rumble of an attached game controller (the desktop has no other haptics):
// each kind is a short rumble of its own strength. A controller attached later is found at the
// next pulse; with none attached nothing happens. Needs SDL's game controller subsystem, which it
// starts itself.
class SdlControllerHaptics final : public IHapticsService {
public:
    SdlControllerHaptics();
    ~SdlControllerHaptics() override;
    SdlControllerHaptics(const SdlControllerHaptics&) = delete;
    SdlControllerHaptics& operator=(const SdlControllerHaptics&) = delete;

    void Play(int kind) override;
    void PlayPattern(const Pattern& pattern) override;
    void PlayContinuous(float intensity, float sharpness, float seconds, int kind) override;

private:
    // The controller to rumble, opened when first needed; null without one.
    SDL_GameController* Controller();
    void Rumble(float low, float high, int milliseconds);

    SDL_GameController* controller = nullptr;
    bool started = false;
};

} // namespace Loom

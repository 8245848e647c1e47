#include "engine/sdl/SdlControllerHaptics.h"

#include <SDL.h>
#include <algorithm>

namespace Loom {

namespace {
struct Rumble {
    float low, high;
    int milliseconds;
};
// Light kinds are short and high, heavy ones long and low; the notification kinds a little longer.
constexpr Rumble KINDS[] = {
    {0.0f, 0.35f, 20},  // selection
    {0.3f, 0.6f, 60},   // success
    {0.5f, 0.5f, 90},   // warning
    {0.8f, 0.4f, 140},  // failure
    {0.15f, 0.45f, 30}, // light impact
    {0.4f, 0.6f, 40},   // medium impact
    {0.8f, 0.6f, 60},   // heavy impact
    {0.3f, 0.9f, 25},   // rigid impact
    {0.5f, 0.2f, 50},   // soft impact
};
} // namespace

SdlControllerHaptics::SdlControllerHaptics() {
    started = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

SdlControllerHaptics::~SdlControllerHaptics() {
    if (controller != nullptr)
        SDL_GameControllerClose(controller);
    if (started)
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlControllerHaptics::Controller() {
    if (!started)
        return nullptr;
    if (controller != nullptr && !SDL_GameControllerGetAttached(controller)) {
        SDL_GameControllerClose(controller);
        controller = nullptr;
    }
    if (controller == nullptr)
        for (int i = 0; i < SDL_NumJoysticks() && controller == nullptr; ++i)
            if (SDL_IsGameController(i))
                controller = SDL_GameControllerOpen(i);
    return controller;
}

void SdlControllerHaptics::Rumble(float low, float high, int milliseconds) {
    SDL_GameController* pad = Controller();
    if (pad == nullptr || milliseconds <= 0)
        return;
    const auto amplitude = [](float v) { return static_cast<Uint16>(std::clamp(v, 0.0f, 1.0f) * 0xFFFF); };
    SDL_GameControllerRumble(pad, amplitude(low), amplitude(high), static_cast<Uint32>(milliseconds));
}

void SdlControllerHaptics::Play(int kind) {
    if (kind < 0 || kind >= static_cast<int>(std::size(KINDS)))
        return;
    const auto& r = KINDS[kind];
    Rumble(r.low, r.high, r.milliseconds);
}

void SdlControllerHaptics::PlayPattern(const Pattern& pattern) {
    // A controller plays its own rumble lists; the first step stands for the pattern (a rumble
    // replaces the one before, so the steps cannot be queued without a timer of their own).
    if (!pattern.rumbleTimings.empty() && !pattern.rumbleLow.empty() && !pattern.rumbleHigh.empty()) {
        long total = 0;
        for (long t : pattern.rumbleTimings)
            total += std::max(0L, t);
        Rumble(pattern.rumbleLow.front(), pattern.rumbleHigh.front(), static_cast<int>(std::min(total, 5000L)));
        return;
    }
    Play(pattern.fallbackKind);
}

void SdlControllerHaptics::PlayContinuous(float intensity, float sharpness, float seconds, int) {
    Rumble(intensity * (1.0f - sharpness), intensity * sharpness,
           static_cast<int>(std::clamp(seconds, 0.0f, 5.0f) * 1000.0f));
}

} // namespace Loom

#pragma once

#include "core/Tuple.h"
#include "engine/base/CallbackList.h"
#include "engine/base/Rect.h"
#include "framework/api/IAudioPlayer.h"
#include "framework/api/IGameplayFlow.h"

#include <string>

namespace Loomkit::Context {
class InjectionBinder;
}

namespace Loomkit::Api {

// The one door between the gameplay scene (plain scene objects, outside injection) and the
// framework: shared values both sides read, the hint callbacks, and forwarding of sounds, star
// changes and wins. Filled once at start-up; values outlive the scenes that wrote them.
class LoomApi {
public:
    using Level = Utils::Structures::Tuple<int, int>;

    // The gameplay flow's model; none until Init.
    static inline IGameplayFlow* gameplayModel = nullptr;
    // The audio player and the audio manager; none until Init, then the bound ones or the null player.
    static inline IAudioPlayer* audioPlayerModel = nullptr;
    static inline IAudioManager* audioManager = nullptr;
    // The board area in world units; the zero rectangle until the gameplay scene writes it.
    static inline Loom::Rect safeArea{};
    static inline Loom::CallbackList<> HintsActivated;
    static inline Loom::CallbackList<> HintsDeactivated;
    // The level loaded or being loaded: (pack id, level id); (-1, -1) before the first load.
    static inline Level currentLevel{-1, -1};
    // Whether the board draws a letter on each source and destination (the player's colour symbols
    // setting, published by the settings feature).
    static inline bool colorSymbols = false;
    // The id of the active skin; empty until one is set.
    static inline std::string currentSkin;

    // Takes the gameplay flow, the audio player and the audio manager from the container.
    // Without bound audio the null player stands in (and says so); without a gameplay flow
    // stars and wins are not forwarded, as before Init.
    static void Init(Context::InjectionBinder& injectionBinder);

    // Forward to the audio player and manager; calling them before Init is an error (std::logic_error).
    static Loom::AudioSource* PlaySfx(std::shared_ptr<const Loom::AudioClip> clip, float volume, float delay = 0.0f);
    static Loom::AudioSource* PlaySfx(const Audio::AudioClipData& clipData, float delay = 0.0f);
    static std::shared_ptr<Loom::AudioMixerGroup> SFXGroup();

    // Forward to the gameplay flow when there is one.
    static void StarsChanged(int stars = 0, int totalStars = 0);
    static void GameplayWon(int stars = 0, int totalStars = 0);

    // Haptics do nothing on this platform.
    static void TriggerHapticFeedback() {}

    // The stored board area, or the whole screen in pixels while it is the zero rectangle.
    static Loom::Rect SafeArea();
    static void SafeArea(const Loom::Rect& area) { safeArea = area; }

    // Back to the state before Init (tests).
    static void Reset();

private:
    template <typename T> static T& Require(T* member);
};

} // namespace Loomkit::Api

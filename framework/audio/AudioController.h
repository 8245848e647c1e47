#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "framework/audio/IVibrationPlayer.h"
#include "framework/runtime/Singleton.h"

#include <memory>
#include <random>
#include <vector>

namespace Loom {
class AudioClip;
}

namespace Loomkit::Audio {

// The board's sounds, placed in the gameplay scene with a source and clips per sound. Every
// operation is static and acts on the scene's one instance (nothing plays without one). A
// sound played "once" overlaps what its source already plays. Move and destination sounds, the
// win and teleports come with a haptic pulse of the default kind.
class AudioController : public Runtime::Singleton<AudioController> {
public:
    using Clip = std::shared_ptr<const Loom::AudioClip>;
    // Teleport sounds are at least this far apart.
    static constexpr float TELEPORT_LOCK_SECONDS = 0.2f;

    Loom::Weak<Loom::AudioSource> moveAudioSource;
    std::vector<Clip> moveAudioClips;
    Loom::Weak<Loom::AudioSource> singleUndoAudioSource;
    std::vector<Clip> singleUndoAudioClips;
    Loom::Weak<Loom::AudioSource> chainUndoAudioSource;
    Clip chainUndoAudioClip;
    Loom::Weak<Loom::AudioSource> destinationAudioSource;
    Clip destinationAudioClip;
    Loom::Weak<Loom::AudioSource> starAudioSource;
    Clip starAudioClip;
    Loom::Weak<Loom::AudioSource> winAudioSource;
    Clip winAudioClip;
    Loom::Weak<Loom::AudioSource> teleportAudioSource;
    Clip teleportAudioClip;
    bool teleportAudioSourceLocked = false;
    // Set when a level has loaded; no pulses before.
    Vibration::IVibrationPlayer* vibrationPlayer = nullptr;

    static void Initialize(Vibration::IVibrationPlayer* vibrationPlayer);
    // A random clip of the move clips; a pulse.
    static void PlayMoveSound();
    // A random clip of the single-undo clips, unless the chain-undo sound is playing.
    static void PlaySingleUndoSound();
    static void PlayChainUndoSound();
    // With a pulse.
    static void PlayDestinationSound();
    static void PlayStarSound();
    // With a pulse.
    static void PlayWinSound();
    // Nothing while locked; otherwise the sound, the lock for TELEPORT_LOCK_SECONDS, a pulse.
    static void PlayTeleportSound();

private:
    static void PlayOnce(const Loom::Weak<Loom::AudioSource>& source, const Clip& clip);
    // A clip drawn uniformly from `clips`, or none for an empty list.
    static Clip Pick(const std::vector<Clip>& clips);
    void Pulse() const;
    Loom::Routine Unlock();
    // The picks are not part of any reproducible sequence: a source of their own, seeded by the
    // platform, never the game's shared seeded one.
    static std::minstd_rand& Draws();
};

} // namespace Loomkit::Audio

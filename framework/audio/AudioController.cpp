/*
 * Static entry points look up the scene's one controller, pick a clip, play it on that sound's own
 * source and, for some sounds, ask the vibration player for a pulse. Without an instance they do
 * nothing. Teleports also go through a timed lock, which a routine on the controller clears.
 */
#include "framework/audio/AudioController.h"

#include "engine/routine/Routine.h"

namespace Loomkit::Audio {

void AudioController::Initialize(Vibration::IVibrationPlayer* player) {
    if (AudioController* controller = InstanceIfExists())
        controller->vibrationPlayer = player;
}

std::minstd_rand& AudioController::Draws() {
    // Seeded once, at the first draw, and shared by later picks.
    static std::minstd_rand draws(std::random_device{}());
    return draws;
}

AudioController::Clip AudioController::Pick(const std::vector<Clip>& clips) {
    if (clips.empty())
        return nullptr;
    // Both bounds are inclusive, so three clips give 0 to 2; the empty check above keeps size() -
    // 1 from wrapping around.
    std::uniform_int_distribution<std::size_t> index(0, clips.size() - 1);
    return clips[index(Draws())];
}

void AudioController::PlayOnce(const Loom::Weak<Loom::AudioSource>& source, const Clip& clip) {
    if (Loom::AudioSource* playing = source.Get())
        playing->PlayOneShot(clip);
}

void AudioController::Pulse() const {
    if (vibrationPlayer)
        vibrationPlayer->PlayVibration(Vibration::HapticTypes::None);
}

void AudioController::PlayMoveSound() {
    if (AudioController* c = InstanceIfExists()) {
        PlayOnce(c->moveAudioSource, Pick(c->moveAudioClips));
        c->Pulse();
    }
}

void AudioController::PlaySingleUndoSound() {
    if (AudioController* c = InstanceIfExists()) {
        const Loom::AudioSource* chain = c->chainUndoAudioSource.Get();
        // A chain source that is unset or gone counts as not playing, so the single undo is still
        // heard.
        if (!chain || !chain->IsPlaying())
            PlayOnce(c->singleUndoAudioSource, Pick(c->singleUndoAudioClips));
    }
}

void AudioController::PlayChainUndoSound() {
    if (AudioController* c = InstanceIfExists())
        PlayOnce(c->chainUndoAudioSource, c->chainUndoAudioClip);
}

void AudioController::PlayDestinationSound() {
    if (AudioController* c = InstanceIfExists()) {
        PlayOnce(c->destinationAudioSource, c->destinationAudioClip);
        c->Pulse();
    }
}

void AudioController::PlayStarSound() {
    if (AudioController* c = InstanceIfExists())
        PlayOnce(c->starAudioSource, c->starAudioClip);
}

void AudioController::PlayWinSound() {
    if (AudioController* c = InstanceIfExists()) {
        PlayOnce(c->winAudioSource, c->winAudioClip);
        c->Pulse();
    }
}

void AudioController::PlayTeleportSound() {
    AudioController* c = InstanceIfExists();
    // A locked request is dropped, not queued, and gives no pulse: with teleports at 0, 0.1 and
    // 0.3 seconds, the second is silent.
    if (!c || c->teleportAudioSourceLocked)
        return;
    PlayOnce(c->teleportAudioSource, c->teleportAudioClip);
    c->teleportAudioSourceLocked = true;
    c->StartRoutine(c->Unlock());
    c->Pulse();
}

Loom::Routine AudioController::Unlock() {
    co_await Loom::WaitForSeconds(TELEPORT_LOCK_SECONDS);
    teleportAudioSourceLocked = false;
}

} // namespace Loomkit::Audio

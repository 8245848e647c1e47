/*
 * Turns the board's feedback events into sounds and haptic pulses, and builds the sound objects
 * that serve them. The feedback object keeps no state: it forwards to static functions of
 * AudioController, while the sources and clips sit in the controller component that
 * BuildGameplayAudio adds to a scene. That function creates one child object with a source per
 * sound, then hands the controller the sources' addresses and the clips read from the folder.
 */
#include "gameplay/scene/GameplayAudio.h"

#include "engine/audio/AudioResources.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "framework/api/LoomApi.h"
#include "framework/audio/AudioController.h"

#include <string>

using Loomkit::Audio::AudioController;

// There is no default label, so a value that none of the cases names plays nothing, and compilers
// that check enum switches can report an enumerator left out.
void AudioControllerFeedback::PlaySound(GameplaySound sound) {
    switch (sound) {
    case GameplaySound::Move:
        return AudioController::PlayMoveSound();
    case GameplaySound::SingleUndo:
        return AudioController::PlaySingleUndoSound();
    case GameplaySound::ChainUndo:
        return AudioController::PlayChainUndoSound();
    case GameplaySound::Destination:
        return AudioController::PlayDestinationSound();
    case GameplaySound::Star:
        return AudioController::PlayStarSound();
    case GameplaySound::Teleport:
        return AudioController::PlayTeleportSound();
    case GameplaySound::Win:
        return AudioController::PlayWinSound();
    }
}

void AudioControllerFeedback::HapticTick() {
    Loomkit::Api::LoomApi::TriggerHapticFeedback();
}

// The instance is created on the first call and lives until the program ends, so a scene may keep
// its address without owning it.
AudioControllerFeedback& AudioControllerFeedback::Shared() {
    static AudioControllerFeedback feedback;
    return feedback;
}

namespace {

// Each sound's source and its level in the mix: moves are frequent and stay under the rewards.
Loom::AudioSource& Source(Loom::SceneObject& parent, const char* name, float volume) {
    auto& source = Loom::SceneObject::Create(name, &parent).AddComponent<Loom::AudioSource>();
    source.volume = volume;
    // Without an audio feature (a board built on its own) the sources play at their own volume.
    if (Loomkit::Api::LoomApi::audioManager)
        source.outputAudioMixerGroup = Loomkit::Api::LoomApi::SFXGroup();
    return source;
}

// Reads the files numbered from 1: "Move" with a count of 5 tries Move1 to Move5. A number that
// does not load is skipped rather than ending the search, so the result may hold fewer clips than
// count, and an empty folder gives an empty list.
std::vector<AudioController::Clip> Numbered(const std::string& stem, int count, const std::filesystem::path& folder) {
    std::vector<AudioController::Clip> clips;
    for (int i = 1; i <= count && !folder.empty(); ++i)
        if (auto clip = Loom::AudioResources::Load(stem + std::to_string(i), folder))
            clips.push_back(std::move(clip));
    return clips;
}

} // namespace

void BuildGameplayAudio(Loom::SceneObject& parent, const std::filesystem::path& folder) {
    // Content without a sound folder (a board put together in code) gives a silent controller.
    auto clip = [&](const char* name) { return folder.empty() ? nullptr : Loom::AudioResources::Load(name, folder); };
    // The sources become children of this object, and the controller keeps plain pointers to them.
    Loom::SceneObject& object = Loom::SceneObject::Create("AudioController", &parent);
    auto& controller = object.AddComponent<AudioController>();
    controller.moveAudioSource = &Source(object, "Move", 0.7f);
    controller.moveAudioClips = Numbered("Move", 5, folder);
    controller.singleUndoAudioSource = &Source(object, "SingleUndo", 0.6f);
    controller.singleUndoAudioClips = Numbered("SingleUndo", 2, folder);
    controller.chainUndoAudioSource = &Source(object, "ChainUndo", 0.7f);
    controller.chainUndoAudioClip = clip("ChainUndo");
    controller.destinationAudioSource = &Source(object, "Destination", 0.9f);
    controller.destinationAudioClip = clip("Destination");
    controller.starAudioSource = &Source(object, "Star", 0.9f);
    controller.starAudioClip = clip("Star");
    controller.winAudioSource = &Source(object, "Win", 1.0f);
    controller.winAudioClip = clip("Win");
    controller.teleportAudioSource = &Source(object, "Teleport", 0.8f);
    controller.teleportAudioClip = clip("Teleport");
}

#pragma once

#include "gameplay/GameplayFeedback.h"

#include <filesystem>

namespace Loom {
class SceneObject;
}

// Plays the board's sounds through the scene's AudioController and pulses through LoomApi.
class AudioControllerFeedback : public IGameplayFeedback {
public:
    void PlaySound(GameplaySound sound) override;
    void HapticTick() override;

    // One for every scene: it holds nothing.
    static AudioControllerFeedback& Shared();
};

// Adds the board's sound controller under `parent`: one source per sound, routed to the effects
// group, with the clips of `audioFolder` (a clip that cannot be read is left out, and logged;
// without a folder the controller has no clips).
void BuildGameplayAudio(Loom::SceneObject& parent, const std::filesystem::path& audioFolder);

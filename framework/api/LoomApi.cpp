/*
 * Passes calls from the gameplay scene on to whatever the injection container supplied. Init fills
 * the static pointers, and the forwarding methods read them afterwards. A missing gameplay flow
 * makes its calls do nothing, whereas missing audio is replaced by a null player, so a null audio
 * pointer can only mean that Init has not run or that Reset has.
 */
#include "framework/api/LoomApi.h"

#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "framework/context/InjectionBinder.h"

#include <stdexcept>

namespace Loomkit::Api {

namespace {
NullAudioPlayer& SharedNullPlayer() {
    // One object fills both roles, since it implements the player and the manager interfaces, and
    // its count of dropped requests is shared by all users.
    static NullAudioPlayer player;
    return player;
}
} // namespace

Loom::AudioSource* NullAudioPlayer::PlaySfx(const Audio::AudioClipData&, float) {
    // The old value is tested, so only the first request logs while each one is counted.
    if (dropped++ == 0)
        Loom::Log::Warning("[Audio] No audio player is bound: sound effects are not played");
    return nullptr;
}

void LoomApi::Init(Context::InjectionBinder& injectionBinder) {
    gameplayModel = injectionBinder.TryGetInstance<IGameplayFlow>();
    audioPlayerModel = injectionBinder.TryGetInstance<IAudioPlayer>();
    audioManager = injectionBinder.TryGetInstance<IAudioManager>();
    if (!audioPlayerModel || !audioManager)
        Loom::Log::Warning("[Audio] No audio feature is bound: LoomApi uses the null audio player");
    // The two are replaced separately: a bound player is kept even when the manager is missing,
    // and the other way round.
    if (!audioPlayerModel)
        audioPlayerModel = &SharedNullPlayer();
    if (!audioManager)
        audioManager = &SharedNullPlayer();
}

template <typename T> T& LoomApi::Require(T* member) {
    if (!member)
        throw std::logic_error("LoomApi: audio used before Init");
    return *member;
}

Loom::AudioSource* LoomApi::PlaySfx(std::shared_ptr<const Loom::AudioClip> clip, float volume, float delay) {
    return PlaySfx(Audio::AudioClipData{std::move(clip), volume}, delay);
}

Loom::AudioSource* LoomApi::PlaySfx(const Audio::AudioClipData& clipData, float delay) {
    return Require(audioPlayerModel).PlaySfx(clipData, delay);
}

std::shared_ptr<Loom::AudioMixerGroup> LoomApi::SFXGroup() {
    return Require(audioManager).SfxGroup();
}

void LoomApi::StarsChanged(int stars, int totalStars) {
    if (gameplayModel)
        gameplayModel->StarsChanged(stars, totalStars);
}

void LoomApi::GameplayWon(int stars, int totalStars) {
    if (gameplayModel)
        gameplayModel->GameplayWon(stars, totalStars);
}

Loom::Rect LoomApi::SafeArea() {
    // Only the exact zero rectangle counts as unset; an area with zero size but a nonzero position
    // is returned as stored.
    if (safeArea.x == 0 && safeArea.y == 0 && safeArea.width == 0 && safeArea.height == 0)
        return {0.0f, 0.0f, static_cast<float>(Loom::Screen::Width()), static_cast<float>(Loom::Screen::Height())};
    return safeArea;
}

void LoomApi::Reset() {
    // The state is static and would otherwise carry over from one test to the next. The null
    // player's count of dropped requests is not part of it and keeps running.
    gameplayModel = nullptr;
    audioPlayerModel = nullptr;
    audioManager = nullptr;
    safeArea = {};
    HintsActivated.Clear();
    HintsDeactivated.Clear();
    currentLevel = {-1, -1};
    currentSkin.clear();
}

} // namespace Loomkit::Api

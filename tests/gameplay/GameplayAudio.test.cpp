// The board's sound requests reach the scene's AudioController, each as its own sound, routed
// through the effects group LoomApi names.
#include "gameplay/scene/GameplayAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "framework/api/LoomApi.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

using Loomkit::Api::LoomApi;

struct EffectsOnly : Loomkit::Api::IAudioManager {
    // Built with volume 0.5, the number that the test later uses as the ceiling for each voice's
    // gain.
    std::shared_ptr<Loom::AudioMixerGroup> group = std::make_shared<Loom::AudioMixerGroup>("Sfx", 0.5f);
    std::shared_ptr<Loom::AudioMixerGroup> SfxGroup() override { return group; }
};

class GameplayAudioTest : public Loom::Testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        LoomApi::Reset();
        // Set after the reset so that the reset cannot drop it. It is the address of a fixture
        // member, and TearDown resets again while that member still exists.
        LoomApi::audioManager = &mixer;
        // Stays alive until SetUp returns, so the audio objects are built entirely within its
        // scope.
        Loom::SceneManager::AwakeBatch batch;
        BuildGameplayAudio(Loom::SceneObject::Create("Gameplay"),
                           std::filesystem::path(LOOM_SOURCE_DIR) / "content/audio");
    }
    void TearDown() override {
        AudioFixture::TearDown();
        LoomApi::Reset();
    }
    EffectsOnly mixer;
};

TEST_F(GameplayAudioTest, EveryBoardSoundPlaysItsOwnClipThroughTheEffectsGroup) {
    const std::pair<GameplaySound, std::string> cases[] = {
        {GameplaySound::Move, "Move"},
        {GameplaySound::SingleUndo, "SingleUndo"},
        {GameplaySound::ChainUndo, "ChainUndo"},
        {GameplaySound::Destination, "Destination"},
        {GameplaySound::Star, "Star"},
        {GameplaySound::Teleport, "Teleport"},
        {GameplaySound::Win, "Win"},
    };
    for (const auto& [sound, clip] : cases) {
        SCOPED_TRACE(clip);
        Run(120, 0.05f); // whatever played before is over, and the teleport lock too
        const std::size_t before = recorder->Voices().size();
        AudioControllerFeedback::Shared().PlaySound(sound);
        // The recorder's list keeps growing from case to case, so the count is compared with the
        // one taken just before the request. The check is fatal because back() below needs a voice
        // to refer to.
        ASSERT_EQ(recorder->Voices().size(), before + 1);
        const auto& voice = recorder->Voices().back();
        // With a start position of 0, rfind can match only at the beginning, which makes this a
        // prefix test: a clip name may carry a suffix after "Move", but "Move" further along gives
        // npos and fails.
        EXPECT_EQ(voice.clip->Name().rfind(clip, 0), 0u) << voice.clip->Name();
        EXPECT_GT(voice.gain, 0.0f);
        EXPECT_LE(voice.gain, 0.5f); // under the group's half volume
    }
}

} // namespace

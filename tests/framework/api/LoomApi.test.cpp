/*
 * Exercises the static LoomApi facade with recording fakes in place of the gameplay and audio
 * models. Init takes the models from an InjectionBinder and later static calls are forwarded to
 * them, so a test that needs models fills its binder first, calls Init and then reads what the
 * fakes wrote down. The facade's state is static and outlives a test, which is why the fixture
 * resets it both before and after each one.
 */
#include "framework/api/LoomApi.h"

#include "engine/app/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Log.h"
#include "framework/context/InjectionBinder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loomkit::Api;

namespace {

struct RecordingFlow : IGameplayFlow {
    std::vector<std::string> calls;
    void StarsChanged(int stars, int total) override {
        calls.push_back("stars " + std::to_string(stars) + "/" + std::to_string(total));
    }
    void GameplayWon(int stars, int total) override {
        calls.push_back("won " + std::to_string(stars) + "/" + std::to_string(total));
    }
};

struct RecordingAudio : IAudioPlayer, IAudioManager {
    // Raw pointers, compared by identity only; the test holds the shared_ptr that keeps the clip
    // alive.
    std::vector<std::pair<const Loom::AudioClip*, float>> played;
    std::vector<float> delays;
    std::shared_ptr<Loom::AudioMixerGroup> group = std::make_shared<Loom::AudioMixerGroup>("Sfx");
    Loom::AudioSource* PlaySfx(const Loomkit::Audio::AudioClipData& data, float delay) override {
        played.emplace_back(data.clip.get(), data.volume);
        delays.push_back(delay);
        // There is no real source to hand out, so the fake's own address serves as a recognisable
        // token. It may be compared but must not be dereferenced.
        return reinterpret_cast<Loom::AudioSource*>(this);
    }
    std::shared_ptr<Loom::AudioMixerGroup> SfxGroup() override { return group; }
};

class LoomApiTest : public ::testing::Test {
protected:
    void SetUp() override { LoomApi::Reset(); }
    void TearDown() override { LoomApi::Reset(); }
};

TEST_F(LoomApiTest, BeforeInitNothingIsForwardedAndSoundsAreAnError) {
    EXPECT_EQ(LoomApi::currentLevel, LoomApi::Level(-1, -1));
    EXPECT_TRUE(LoomApi::currentSkin.empty());
    // Gameplay calls before Init are dropped quietly, while the sound calls below throw.
    LoomApi::StarsChanged(1, 3);
    LoomApi::GameplayWon();
    EXPECT_THROW(LoomApi::PlaySfx(nullptr, 1.0f), std::logic_error);
    EXPECT_THROW(LoomApi::SFXGroup(), std::logic_error);
}

TEST_F(LoomApiTest, InitTakesTheBoundModelsAndForwardsToThem) {
    RecordingFlow flow;
    RecordingAudio audio;
    Loomkit::Context::InjectionBinder binder;
    binder.BindValue<IGameplayFlow>(flow);
    binder.BindValue<IAudioPlayer>(audio);
    binder.BindValue<IAudioManager>(audio);
    LoomApi::Init(binder);

    LoomApi::StarsChanged(2, 3);
    // Without arguments both counts arrive as zero, hence "stars 0/0" in the expected calls.
    LoomApi::StarsChanged();
    LoomApi::GameplayWon(3, 3);
    EXPECT_EQ(flow.calls, (std::vector<std::string>{"stars 2/3", "stars 0/0", "won 3/3"}));

    const auto clip = std::make_shared<const Loom::AudioClip>("Tick", 8000, 1, std::vector<float>(80, 0.1f));
    EXPECT_EQ(LoomApi::PlaySfx(clip, 0.5f, 0.25f), reinterpret_cast<Loom::AudioSource*>(&audio));
    // The overload that takes clip data gets its volume from the data, and with no delay given it
    // passes 0, the second entry in delays.
    LoomApi::PlaySfx({clip, 0.8f});
    EXPECT_EQ(audio.played,
              (std::vector<std::pair<const Loom::AudioClip*, float>>{{clip.get(), 0.5f}, {clip.get(), 0.8f}}));
    EXPECT_EQ(audio.delays, (std::vector<float>{0.25f, 0.0f}));
    EXPECT_EQ(LoomApi::SFXGroup(), audio.group);
}

TEST_F(LoomApiTest, WithoutAnAudioPlayerTheNullPlayerSaysSoAndPlaysNothing) {
    Loomkit::Context::InjectionBinder binder;
    Loom::Log::Capture log;
    LoomApi::Init(binder);
    EXPECT_EQ(LoomApi::gameplayModel, nullptr);
    // Both roles fall back to a NullAudioPlayer. These asserts also guard the unchecked
    // static_cast at the end of the test.
    ASSERT_NE(dynamic_cast<NullAudioPlayer*>(LoomApi::audioPlayerModel), nullptr);
    ASSERT_NE(dynamic_cast<NullAudioPlayer*>(LoomApi::audioManager), nullptr);
    EXPECT_EQ(LoomApi::PlaySfx(nullptr, 1.0f), nullptr);
    EXPECT_EQ(LoomApi::PlaySfx(nullptr, 1.0f), nullptr);
    EXPECT_EQ(LoomApi::SFXGroup(), nullptr);
    // One line at Init, one at the first dropped sound; later sounds are counted, not logged.
    EXPECT_EQ(log.Texts(Loom::LogLevel::Warning).size(), 2u);
    EXPECT_GE(static_cast<NullAudioPlayer*>(LoomApi::audioPlayerModel)->DroppedRequests(), 2);
}

TEST_F(LoomApiTest, SafeAreaIsTheScreenUntilWritten) {
    Loom::Screen::SetSize(540, 960);
    EXPECT_EQ(LoomApi::SafeArea(), Loom::Rect(0, 0, 540, 960));
    LoomApi::SafeArea(Loom::Rect(-2.5f, -4, 5, 8));
    EXPECT_EQ(LoomApi::SafeArea(), Loom::Rect(-2.5f, -4, 5, 8));
    // Moves the level off its default so that the Reset below has something to undo.
    LoomApi::currentLevel = {1, 4};
    LoomApi::Reset();
    EXPECT_EQ(LoomApi::currentLevel, LoomApi::Level(-1, -1));
}

} // namespace

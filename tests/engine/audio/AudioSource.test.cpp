// Sources play voices on the audio clock: one-shots overlap, Play restarts, a voice ends when its
// clip does, delayed voices start on time, and gains follow the source and its mixer group.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioMixer.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace Loom::Testing {
namespace {

using State = RecordingAudioBackend::State;

// Adds a scene object with one source to the audio fixture. The base SetUp runs first, so the
// recording backend is in place before any voice starts.
class SourceTest : public AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        object = &SceneObject::Create("Speaker");
        source = &object->AddComponent<AudioSource>();
    }
    SceneObject* object = nullptr;
    AudioSource* source = nullptr;
    // Clip lengths and steps are sums of powers of two, which floating point holds exactly. That
    // lets the tests check the very frame in which a voice ends, without a tolerance.
    std::shared_ptr<const AudioClip> quarter = TestClip("Quarter", 0.25);
    std::shared_ptr<const AudioClip> eighth = TestClip("Eighth", 0.125);
};

TEST_F(SourceTest, OneShotsOverlapAndEachEndsExactlyWhenItsClipDoes) {
    source->PlayOneShot(quarter);
    Step(0.0625f);
    source->PlayOneShot(eighth, 0.5f);
    EXPECT_EQ(recorder->Audible(), (std::vector<std::string>{"Quarter", "Eighth"}));
    // The one-shot's scale alone sets this gain, as the source has its default volume and no mixer
    // group.
    EXPECT_FLOAT_EQ(recorder->Last("Eighth")->gain, 0.5f);

    struct Moment {
        float delta;
        double now;
        std::vector<std::string> audible;
        bool playing;
    };
    const std::vector<Moment> moments = {
        {0.0625f, 0.125, {"Quarter", "Eighth"}, true}, // the eighth started at 0.0625 and ends at 0.1875
        {0.0625f, 0.1875, {"Quarter"}, true},          // exactly at its end: over
        {0.03125f, 0.21875, {"Quarter"}, true},        // just before the quarter's end
        {0.03125f, 0.25, {}, false},                   // exactly at its end
    };
    for (const Moment& m : moments) {
        Step(m.delta);
        ASSERT_DOUBLE_EQ(AudioSystem::Now(), m.now);
        EXPECT_EQ(recorder->Audible(), m.audible) << "at " << m.now;
        EXPECT_EQ(source->IsPlaying(), m.playing) << "at " << m.now;
    }
    EXPECT_EQ(recorder->Last("Quarter")->state, State::Finished);
    EXPECT_EQ(AudioSystem::Main().VoiceCount(), 0u);
}

TEST_F(SourceTest, PlayReplacesItsOwnVoiceButLeavesOneShotsAndLoopsUntilStopped) {
    source->clip = quarter;
    source->loop = true;
    source->PlayOneShot(eighth);
    source->Play();
    source->Play();
    // Voices are recorded in starting order: 0 is the one-shot, 1 the first Play and 2 the second,
    // which stopped 1 but left 0 alone.
    ASSERT_EQ(recorder->Voices().size(), 3u);
    EXPECT_EQ(recorder->Voices()[1].state, State::Stopped);
    EXPECT_TRUE(recorder->Voices()[2].loop);
    Run(60, 0.125f); // many clip lengths later the loop still plays
    // The one-shot of "Eighth" has ended by itself although the source has loop set, so looping
    // applies to the voice from Play only.
    EXPECT_EQ(recorder->Audible(), (std::vector<std::string>{"Quarter"}));
    source->Stop();
    EXPECT_TRUE(recorder->Audible().empty());
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SourceTest, ADelayedVoiceStartsInTheFrameItsDelayEndsAndCountsAsPlayingWhileItWaits) {
    source->clip = eighth;
    source->PlayDelayed(0.25f);
    EXPECT_TRUE(source->IsPlaying());
    // The backend hears of the voice only when its delay is over, so the source reports playing
    // while nothing is recorded yet.
    EXPECT_TRUE(recorder->Voices().empty());
    Step(0.125f);
    Step(0.0625f);
    EXPECT_TRUE(recorder->Voices().empty()); // 0.1875: still waiting
    Step(0.0625f);                           // 0.25: starts
    ASSERT_EQ(recorder->Voices().size(), 1u);
    EXPECT_DOUBLE_EQ(recorder->Voices()[0].startedAt, 0.25);
    Step(0.0625f);
    EXPECT_TRUE(source->IsPlaying());
    Step(0.0625f); // 0.375 = 0.25 + 0.125: over
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_THROW(source->PlayDelayed(-0.1f), std::invalid_argument);
}

TEST_F(SourceTest, GainIsVolumeTimesScaleTimesTheGroupAndFollowsThemWhilePlaying) {
    AudioMixer mixer;
    auto group = mixer.AddGroup("Sfx", 0.5f);
    auto& mute = mixer.AddSnapshot("Mute", {{"Sfx", 0.0f}});
    source->outputAudioMixerGroup = group;
    source->volume = 0.8f;
    source->PlayOneShot(quarter, 0.5f);
    // 0.8 volume * 0.5 scale * 0.5 group = 0.2.
    EXPECT_FLOAT_EQ(recorder->Last("Quarter")->gain, 0.2f);
    source->volume = 3.0f; // clamped to 1
    Step(0.0625f);
    // The raised volume counts as 1, so 1 * 0.5 * 0.5 = 0.25; the voice was already running and
    // picks it up in the next step.
    EXPECT_FLOAT_EQ(recorder->Last("Quarter")->gain, 0.25f);
    mixer.TransitionToSnapshot(mute, 0.125f);
    Step(0.0625f);
    // Halfway through the blend the group has gone from 0.5 to 0.25, so 1 * 0.5 * 0.25 = 0.125.
    EXPECT_FLOAT_EQ(recorder->Last("Quarter")->gain, 0.125f);
    Step(0.0625f);
    EXPECT_EQ(recorder->Last("Quarter")->gain, 0.0f);
    // Audible leaves out a voice with zero gain. Only 0.1875 s of the 0.25 s clip have passed, so
    // the source itself still plays.
    EXPECT_TRUE(recorder->Audible().empty());
    EXPECT_TRUE(source->IsPlaying()); // muted is not stopped
}

TEST_F(SourceTest, AnInactiveDisabledOrDestroyedSourceFallsSilent) {
    source->PlayOneShot(quarter);
    object->SetActive(false);
    EXPECT_EQ(recorder->Last("Quarter")->state, State::Stopped);
    source->PlayOneShot(quarter); // an inactive source plays nothing
    // Still one voice: the refused one-shot was neither started nor kept for the time the object
    // is active again.
    EXPECT_EQ(recorder->Voices().size(), 1u);

    object->SetActive(true);
    source->PlayOneShot(quarter);
    source->SetEnabled(false);
    // The last entry is the newest voice, the one started just before; earlier ones stay in the
    // record after they stop.
    EXPECT_EQ(recorder->Voices().back().state, State::Stopped);

    source->SetEnabled(true);
    source->PlayOneShot(quarter);
    object->Destroy();
    EXPECT_EQ(recorder->Voices().back().state, State::Stopped);
    EXPECT_EQ(AudioSystem::Main().VoiceCount(), 0u);
}

TEST_F(SourceTest, WithoutABackendVoicesRunSilentlyOnTheSameClock) {
    source->PlayOneShot(quarter);
    AudioSystem::Main().SetBackend(nullptr);
    // The system owned the backend, so this raw pointer would dangle after the line above.
    recorder = nullptr; // gone with the backend
    source->PlayOneShot(eighth);
    EXPECT_TRUE(source->IsPlaying());
    // The eighth is over at 0.125 s, so what still plays is the quarter, which started before the
    // backend was removed and must run on to 0.25 s.
    Step(0.125f);
    EXPECT_TRUE(source->IsPlaying());
    Step(0.125f);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
} // namespace Loom::Testing

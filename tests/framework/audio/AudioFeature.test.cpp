// The audio feature started from the shipped content: the mixer follows the two stored settings,
// ads mute the music without storing it, the interface's tab and window sounds, and the player
// model's pooled sources.
#include "engine/audio/AudioResources.h"
#include "framework/audio/AdSignals.h"
#include "framework/audio/AudioPlayerModel.h"
#include "framework/audio/AudioSettingsModel.h"
#include "framework/tabs/TabType.h"
#include "framework/windows/WindowFactory.h"
#include "tests/framework/audio/AudioFeatureTestSupport.h"

#include <gtest/gtest.h>

namespace Loomkit::Audio::Testing {
namespace {

using Loom::RecordingAudioBackend;

// State() gives the snapshot the mixer has been told to reach, which changes at once even while
// volumes are still moving. Settled() lets that movement run out and then reads the real group
// volumes. Both volume pairs are ordered effects first, music second.
class AudioFeatureTest : public AudioFeatureFixture {
protected:
    AudioManager& Manager() { return Get<AudioManager>(); }
    const Loom::AudioMixerSnapshot* State() { return Manager().Mixer().CurrentSnapshot(); }
    // The two groups' volumes once the running transition has ended.
    std::pair<float, float> Settled() {
        // Two frames of half the transition each add up to its whole length.
        Run(2, Manager().transitionDuration / 2.0f);
        return {Manager().sfxGroup->Volume(), Manager().musicGroup->Volume()};
    }
    // Reads what a snapshot prescribes for the two groups, whether or not the mixer is in that
    // state.
    std::pair<float, float> VolumesOf(const Loom::AudioMixerSnapshot* state) {
        return {state->VolumeOf(*Manager().sfxGroup), state->VolumeOf(*Manager().musicGroup)};
    }
};

TEST_F(AudioFeatureTest, TheStoredSettingsChooseTheMixerStateAtOnceAtStartUp) {
    struct Case {
        bool sfx, music;
        // A pointer to member, because each row starts the feature anew and its AudioManager does
        // not exist when the table is built. It is resolved later with Manager().*c.state.
        Loom::AudioMixerSnapshot* AudioManager::*state;
    };
    const Case cases[] = {{true, true, &AudioManager::both},
                          {true, false, &AudioManager::sfx},
                          {false, true, &AudioManager::music},
                          {false, false, &AudioManager::none}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("sfx ") + (c.sfx ? "on" : "off") + ", music " + (c.music ? "on" : "off"));
        // The test framework has already run SetUp once before the body, so each row first takes
        // that start down and then builds a new context. The framework's own TearDown at the end
        // pairs with the last SetUp.
        TearDown();
        SetUp();
        // The settings have to be in the store before Start, since the state chosen at start-up is
        // what is being checked. Both are written each time, so no row depends on the one before.
        Store(c.sfx, c.music);
        Start();
        EXPECT_EQ(State(), Manager().*c.state);
        // At once, before any frame: the music must not be heard for a moment when it is off.
        EXPECT_EQ(std::pair(Manager().sfxGroup->Volume(), Manager().musicGroup->Volume()),
                  VolumesOf(Manager().*c.state));
    }
    // The four states differ, so every row above tells them apart.
    EXPECT_NE(VolumesOf(Manager().both), VolumesOf(Manager().sfx));
    EXPECT_NE(VolumesOf(Manager().music), VolumesOf(Manager().none));
}

TEST_F(AudioFeatureTest, MusicOffThenOnGoesFromEffectsOnlyToBothOverTheTransitionAndStoresIt) {
    Store(true, false);
    Start();
    auto& settings = Get<AudioSettingsModel>();
    int refreshes = 0;
    const auto connection = settings.OnRefresh.Add([&] { ++refreshes; });
    EXPECT_EQ(State(), Manager().sfx);
    // Called for its effect only: whatever transition is running ends here, so the one below
    // begins with the music group at rest.
    Settled();

    // One call stores the setting, notifies once and switches the target state, all before a frame
    // passes. Only the volume takes time.
    settings.ToggleMusic();
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(AudioSwitch().musicEnabled);
    EXPECT_EQ(State(), Manager().both);
    // The fade is expected to be linear from silence: if the full volume were 0.8, the group would
    // stand at 0.4 after half the transition. The end value is compared exactly, so the fade may
    // not stop just short of it.
    const float full = VolumesOf(Manager().both).second;
    Step(Manager().transitionDuration / 2.0f);
    EXPECT_NEAR(Manager().musicGroup->Volume(), full / 2.0f, 1e-5f);
    Step(Manager().transitionDuration / 2.0f); // lands on the end
    EXPECT_EQ(Manager().musicGroup->Volume(), full);

    // Music is on by now, so turning effects off leads to the music state and not to none.
    settings.ToggleSfx();
    EXPECT_FALSE(AudioSwitch().sfxEnabled);
    EXPECT_EQ(State(), Manager().music);
    EXPECT_EQ(refreshes, 2);
}

// Effects stay on in both rows. With music stored on, the state goes from both to sfx and back to
// both; with it stored off, it is sfx throughout, and the end of the ad must not switch music on.
TEST_F(AudioFeatureTest, AnAdMutesTheMusicForItsLengthAndNeverChangesTheStoredSetting) {
    for (const bool musicStored : {true, false}) {
        SCOPED_TRACE(musicStored ? "music on" : "music off");
        TearDown();
        SetUp();
        Store(true, musicStored);
        Start();
        Get<Ads::AdShownSignal>().Dispatch({Ads::AdPlacement::Hints, "null"});
        EXPECT_EQ(State(), Manager().sfx);
        // Read back from the store in the middle of the ad, when a mute done by changing the
        // setting would show.
        EXPECT_EQ(AudioSwitch().musicEnabled.Value(), musicStored);
        Get<Ads::AdCompleteSignal>().Dispatch({Ads::AdPlacement::Hints, Ads::AdResult::Finished, "null"});
        EXPECT_EQ(State(), musicStored ? Manager().both : Manager().sfx);
        EXPECT_EQ(AudioSwitch().musicEnabled.Value(), musicStored);
    }
}

TEST_F(AudioFeatureTest, AnAdEndWithoutAStartLeavesTheStoredSettingsInCharge) {
    Store(true, true);
    Start();
    Get<Ads::AdCompleteSignal>().Dispatch({Ads::AdPlacement::Hints, Ads::AdResult::Finished, "null"});
    EXPECT_EQ(State(), Manager().both);
    // A completed ad is forgotten: the next end alone does not bring back what that ad saw.
    Get<Ads::AdShownSignal>().Dispatch({Ads::AdPlacement::Hints, "null"});
    Get<Ads::AdCompleteSignal>().Dispatch({Ads::AdPlacement::Hints, Ads::AdResult::Finished, "null"});
    Get<AudioSettingsModel>().SetMusic(false, true);
    // Music was on when the earlier ad began, so a value still remembered from it would lead to
    // both here. The setting changed since then must win, which gives sfx.
    Get<Ads::AdCompleteSignal>().Dispatch({Ads::AdPlacement::Hints, Ads::AdResult::Finished, "null"});
    EXPECT_EQ(State(), Manager().sfx);
}

// Three switches give two sounds. The fixture resets the shared state of the tab sound command in
// SetUp, so the first switch here counts as the first whichever tests ran before.
TEST_F(AudioFeatureTest, TheFirstTabSwitchIsSilentAndEveryLaterOnePlaysTheTabSound) {
    Start();
    auto& showing = Get<Tabs::TabShowingSignal>();
    showing.Dispatch(Tabs::TabType::Gameplay);
    EXPECT_EQ(recorder->StartedCount("TabChange"), 0u);
    showing.Dispatch(Tabs::TabType::LevelPacks);
    showing.Dispatch(Tabs::TabType::Gameplay);
    EXPECT_EQ(recorder->StartedCount("TabChange"), 2u);
}

TEST_F(AudioFeatureTest, ShowingAndHidingAWindowSoundAlikeButTheLoadingIndicatorIsSilent) {
    Start();
    Get<Startup::ShowAsyncLoaderSignal>().Dispatch();
    // Two frames pass before the count is read, so a sound that came late would be noticed too.
    Run(2, 0.125f);
    EXPECT_EQ(recorder->StartedCount("Window"), 0u);

    auto result = Get<Windows::WindowFactory>().CreateWindow<ResultWindow>();
    result.Show(0.0f);
    Run(2, 0.125f);
    EXPECT_EQ(recorder->StartedCount("Window"), 1u);
    Get<Windows::WindowModel>().HideTopWindow();
    // Counted without a frame in between: the hiding sound starts within the call.
    EXPECT_EQ(recorder->StartedCount("Window"), 2u);
    const auto* voice = recorder->Last("Window");
    const float volume = Get<AudioClipsConfig>().window.volume;
    // The gain heard is the clip's configured volume times the effects group's volume; 0.5 and
    // 0.8, for instance, would give 0.4.
    EXPECT_FLOAT_EQ(voice->gain, volume * VolumesOf(Manager().both).first);
}

TEST_F(AudioFeatureTest, EffectsOverlapOnSourcesOfTheirOwnThatGoBackToThePoolWhenTheirClipEnds) {
    Start();
    auto& player = Get<AudioPlayerModel>();
    auto& factory = Get<AudioSourceFactory>();
    const auto clip = Loom::Testing::TestClip("Quarter", 0.25);
    Loom::AudioSource* first = player.PlaySfx(clip, 0.5f, 0.0f);
    // Starts 0.125 seconds later than the first, so the two overlap and end at different times:
    // 0.25 and 0.375.
    Loom::AudioSource* delayed = player.PlaySfx(clip, 1.0f, 0.125f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(delayed, nullptr);
    EXPECT_NE(first, delayed);
    EXPECT_EQ(first->outputAudioMixerGroup, Manager().sfxGroup);
    EXPECT_FALSE(first->loop);
    // Read after both sources have been taken, so each later rise in the count is a source coming
    // back.
    const std::size_t waiting = factory.WaitingCount();

    Step(0.125f);
    // At 0.125 the delayed clip has just begun and the first is halfway through, so the same clip
    // is heard twice.
    EXPECT_EQ(recorder->Audible(), (std::vector<std::string>{"Quarter", "Quarter"}));
    Step(0.0625f);
    // At 0.1875 neither clip has ended, so nothing may have returned yet.
    EXPECT_EQ(factory.WaitingCount(), waiting);
    Step(0.0625f); // 0.25: the first clip is over, its source is back
    EXPECT_EQ(factory.WaitingCount(), waiting + 1);
    // A source is cleared of its clip when it goes back to the pool.
    EXPECT_EQ(first->clip, nullptr);
    Step(0.125f); // 0.375 = 0.125 + 0.25: the delayed one too
    EXPECT_EQ(factory.WaitingCount(), waiting + 2);
    EXPECT_TRUE(recorder->Audible().empty());

    // Data without a clip gives no source, while a negative delay is refused with an exception.
    EXPECT_EQ(player.PlaySfx(AudioClipData{}, 0.0f), nullptr);
    EXPECT_THROW(player.PlaySfx(clip, 1.0f, -0.5f), std::invalid_argument);
}

TEST_F(AudioFeatureTest, OneMusicTrackLoopsThroughTheMusicGroupAndANewOneReplacesIt) {
    Store(true, false);
    Start();
    auto& player = Get<AudioPlayerModel>();
    const auto music = Loom::AudioResources::Load("Music");
    // Asserted, because PlayMusic answers null for a null clip and the source is dereferenced
    // below.
    ASSERT_NE(music, nullptr);
    Loom::AudioSource* source = player.PlayMusic(music, 1.0f);
    ASSERT_EQ(player.MusicSource(), source);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->outputAudioMixerGroup, Manager().musicGroup);
    Settled();
    EXPECT_EQ(recorder->Last("Music")->gain, 0.0f); // music is off: the track runs muted

    const auto other = Loom::Testing::TestClip("Other", 0.25);
    player.PlayMusic(other, 0.5f);
    // The replaced track is stopped by the call itself, before another frame.
    EXPECT_EQ(recorder->Last("Music")->state, RecordingAudioBackend::State::Stopped);
    // Eight frames of 0.125 make one second, four times the length of the 0.25 second clip, so a
    // source that is still playing must have looped.
    Run(8, 0.125f);
    ASSERT_NE(player.MusicSource(), nullptr);
    EXPECT_TRUE(player.MusicSource()->IsPlaying()); // loops past its length
    // A null clip is the way to stop the music: the running track ends and no source is left.
    EXPECT_EQ(player.PlayMusic(nullptr, 1.0f), nullptr);
    EXPECT_EQ(player.MusicSource(), nullptr);
    EXPECT_EQ(recorder->Last("Other")->state, RecordingAudioBackend::State::Stopped);

    // A music source destroyed under the player (its scene torn down) is not answered afterwards.
    player.PlayMusic(other, 0.5f)->GameObject().Destroy();
    EXPECT_EQ(player.MusicSource(), nullptr);
}

TEST_F(AudioFeatureTest, ResultStarClipsAreLookedUpWithinTheirList) {
    Start();
    const auto& clips = Get<AudioClipsConfig>();
    const int count = static_cast<int>(clips.resultStars.size());
    // Asserted, since the checks below take the first and last entries, which an empty list does
    // not have.
    ASSERT_GE(count, 1);
    EXPECT_EQ(clips.GetResultStarClip(-1), nullptr);
    // Addresses are compared, so the lookup must return the entry in the list and not a copy.
    // Indices just outside either end, -1 and count, give null.
    EXPECT_EQ(clips.GetResultStarClip(0), &clips.resultStars[0]);
    EXPECT_EQ(clips.GetResultStarClip(count - 1), &clips.resultStars.back());
    EXPECT_EQ(clips.GetResultStarClip(count), nullptr);
    for (const AudioClipData& star : clips.resultStars)
        EXPECT_NE(star.clip, nullptr);
}

} // namespace
} // namespace Loomkit::Audio::Testing

// Mixer groups and preset states, blended on the audio clock.
#include "engine/audio/AudioMixer.h"

#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>

namespace Loom::Testing {
namespace {

// A mixer with two groups and three snapshots. The groups come first, because a snapshot that
// names an unknown group is refused.
class MixerTest : public AudioFixture {
protected:
    MixerTest() {
        music = mixer.AddGroup("Music");
        sfx = mixer.AddGroup("Sfx");
        both = &mixer.AddSnapshot("Both", {{"Music", 1.0f}, {"Sfx", 1.0f}});
        sfxOnly = &mixer.AddSnapshot("SfxOnly", {{"Music", 0.0f}, {"Sfx", 1.0f}});
        // Sfx is left out on purpose, for the test of what a snapshot does to a group it doesn't
        // mention.
        quiet = &mixer.AddSnapshot("Quiet", {{"Music", 0.2f}});
    }
    AudioMixer mixer;
    std::shared_ptr<AudioMixerGroup> music, sfx;
    AudioMixerSnapshot *both, *sfxOnly, *quiet;
};

TEST_F(MixerTest, ATransitionBlendsLinearlyAndLandsOnTheTargetExactlyAtItsEnd) {
    struct Moment {
        float delta;
        float music;
    };
    // 0.1 s from full music to none: the frame at 0.05 s hears half, 0.09 s a tenth, 0.1 s none.
    mixer.TransitionToSnapshot(*sfxOnly, 0.1f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
    for (const Moment& step : {Moment{0.05f, 0.5f}, Moment{0.04f, 0.1f}, Moment{0.01f, 0.0f}, Moment{0.5f, 0.0f}}) {
        // The deltas add up to 0.05, 0.09, 0.1 and 0.6 s, so the last step lies well past the end
        // and shows that the volume stays on the target.
        Step(step.delta);
        EXPECT_NEAR(music->Volume(), step.music, 1e-5f) << "at " << AudioSystem::Now();
        EXPECT_FLOAT_EQ(sfx->Volume(), 1.0f);
    }
    // Compared exactly, unlike in the loop: the end must be the target itself and not a rounded
    // blend near it.
    EXPECT_EQ(music->Volume(), 0.0f);
    EXPECT_EQ(mixer.CurrentSnapshot(), sfxOnly);
}

TEST_F(MixerTest, ATransitionPartWayStartsFromTheVolumeHeardThen) {
    mixer.TransitionToSnapshot(*sfxOnly, 0.1f);
    Step(0.05f); // music at 0.5
    // The new blend runs from 0.5 to 1 in 0.1 s, so halfway it is at 0.75; starting from the old
    // target of 0 would give 0.5 there.
    mixer.TransitionToSnapshot(*both, 0.1f);
    Step(0.05f);
    EXPECT_NEAR(music->Volume(), 0.75f, 1e-5f);
    Step(0.05f);
    EXPECT_FLOAT_EQ(music->Volume(), 1.0f);
}

TEST_F(MixerTest, ZeroSecondsSwitchesAtOnceAndAGroupASnapshotLeavesOutIsAtFullVolume) {
    mixer.TransitionToSnapshot(*sfxOnly, 0.0f);
    EXPECT_EQ(music->Volume(), 0.0f);
    quiet->TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(music->Volume(), 0.2f);
    EXPECT_FLOAT_EQ(sfx->Volume(), 1.0f);
}

TEST_F(MixerTest, BadGroupsSnapshotsAndTimesAreRefused) {
    EXPECT_THROW(mixer.AddGroup("Music"), std::invalid_argument);
    EXPECT_THROW(mixer.AddGroup(""), std::invalid_argument);
    EXPECT_THROW(mixer.AddGroup("Loud", 1.5f), std::invalid_argument);
    EXPECT_THROW(mixer.AddSnapshot("Both", {}), std::invalid_argument);
    EXPECT_THROW(mixer.AddSnapshot("Odd", {{"Voice", 1.0f}}), std::invalid_argument);
    EXPECT_THROW(mixer.AddSnapshot("Odd", {{"Music", -0.1f}}), std::invalid_argument);
    EXPECT_THROW(mixer.TransitionToSnapshot(*both, -1.0f), std::invalid_argument);
    // The other mixer has a snapshot of the same name, so the refusal must rest on which mixer
    // owns it and not on the name.
    AudioMixer other;
    other.AddGroup("Music");
    EXPECT_THROW(mixer.TransitionToSnapshot(other.AddSnapshot("Both", {}), 0.1f), std::invalid_argument);
    // Refused calls leave nothing behind: no half-made "Odd", and "Music" is still the group from
    // the constructor.
    EXPECT_EQ(mixer.FindSnapshot("Odd"), nullptr);
    EXPECT_EQ(mixer.FindGroup("Music"), music);
}

} // namespace
} // namespace Loom::Testing

// The board's sound controller: one teleport sound per 0.2 s, a single undo silent while the
// chain-undo sound plays, random move clips, and the pulses that go with some sounds.
#include "framework/audio/AudioController.h"

#include "engine/scene/SceneObject.h"
#include "framework/audio/AudioCommands.h"
#include "framework/context/CommandBinder.h"
#include "tests/engine/audio/AudioTestSupport.h"

#include <gtest/gtest.h>
#include <set>

namespace Loomkit::Audio::Testing {
namespace {

using Loom::Testing::TestClip;

// Keeps each pulse in order, so tests can check both how many there were and of which type.
struct RecordingVibration : Vibration::IVibrationPlayer {
    std::vector<Vibration::HapticTypes> pulses;
    void PlayVibration(Vibration::HapticTypes type) override { pulses.push_back(type); }
};

// Builds a controller by hand with a separate source for each kind of sound. The tests then go
// through the static Play functions, as game code would, and read the results from the recorder
// and the vibration fake.
class AudioControllerTest : public Loom::Testing::AudioFixture {
protected:
    void SetUp() override {
        AudioFixture::SetUp();
        Loom::SceneObject& object = Loom::SceneObject::Create("AudioController");
        controller = &object.AddComponent<AudioController>();
        // Each source sits on a child object of the controller, so the whole set belongs to one
        // branch of the scene.
        auto source = [&](const char* name) {
            return &Loom::SceneObject::Create(name, &object).AddComponent<Loom::AudioSource>();
        };
        controller->moveAudioSource = source("Move");
        // The clip lengths are powers of two, so sums of 0.125 s and 0.0625 s steps reach their
        // ends exactly, without rounding.
        for (const char* name : {"Move1", "Move2", "Move3", "Move4", "Move5"})
            controller->moveAudioClips.push_back(TestClip(name, 0.125));
        controller->singleUndoAudioSource = source("SingleUndo");
        controller->singleUndoAudioClips = {TestClip("SingleUndo", 0.125)};
        controller->chainUndoAudioSource = source("ChainUndo");
        controller->chainUndoAudioClip = TestClip("ChainUndo", 0.5);
        controller->destinationAudioSource = source("Destination");
        controller->destinationAudioClip = TestClip("Destination", 0.5);
        controller->starAudioSource = source("Star");
        controller->starAudioClip = TestClip("Star", 0.5);
        controller->winAudioSource = source("Win");
        controller->winAudioClip = TestClip("Win", 1.0);
        controller->teleportAudioSource = source("Teleport");
        controller->teleportAudioClip = TestClip("Teleport", 0.25);
        // The controller is given a plain pointer. The fake is a member of the fixture, so it
        // stays valid while the test body runs.
        AudioController::Initialize(&vibration);
    }
    // Owned by the scene, and set again by every SetUp.
    AudioController* controller = nullptr;
    RecordingVibration vibration;
};

TEST_F(AudioControllerTest, TeleportSoundsAreAtLeastTwoTenthsOfASecondApart) {
    AudioController::PlayTeleportSound();
    AudioController::PlayTeleportSound(); // the same moment
    EXPECT_EQ(recorder->StartedCount("Teleport"), 1u);
    Run(3, 0.05f);
    Step(0.04f); // 0.19 s
    AudioController::PlayTeleportSound();
    EXPECT_EQ(recorder->StartedCount("Teleport"), 1u);
    EXPECT_TRUE(controller->teleportAudioSourceLocked);
    // Rebuilds the scene and the recorder by hand, so the lock is open and the counts start at
    // zero again. Without this the count of 2 expected below would be 3.
    TearDown();
    SetUp();
    AudioController::PlayTeleportSound();
    Run(4, 0.05f); // exactly 0.2 s: the lock has ended
    AudioController::PlayTeleportSound();
    EXPECT_EQ(recorder->StartedCount("Teleport"), 2u);
    // The second one locks again, and the two overlap (0.25 s clips).
    EXPECT_EQ(recorder->Audible(), (std::vector<std::string>{"Teleport", "Teleport"}));
    // Still the same moment as the second sound, so its new lock refuses this one.
    AudioController::PlayTeleportSound();
    EXPECT_EQ(recorder->StartedCount("Teleport"), 2u);
}

TEST_F(AudioControllerTest, ASingleUndoIsSilentWhileTheChainUndoSoundPlaysAndHeardOnceItEnds) {
    AudioController::PlayChainUndoSound();
    AudioController::PlaySingleUndoSound();
    Run(3, 0.125f);
    Step(0.0625f); // 0.4375 s of the 0.5 s chain sound
    AudioController::PlaySingleUndoSound();
    EXPECT_EQ(recorder->StartedCount("SingleUndo"), 0u);
    // Reaching the end exactly counts as finished: at 0.5 s the chain sound no longer silences a
    // single undo.
    Step(0.0625f); // exactly its end
    AudioController::PlaySingleUndoSound();
    AudioController::PlaySingleUndoSound(); // single undos overlap one another
    EXPECT_EQ(recorder->StartedCount("SingleUndo"), 2u);
    EXPECT_TRUE(vibration.pulses.empty());
}

TEST_F(AudioControllerTest, SoundsOverlapOnTheirSourceAndOnlyMovesDestinationsWinsAndTeleportsPulse) {
    struct Case {
        // The Play functions are static, so plain function pointers are enough to list them in a
        // table.
        void (*play)();
        const char* clip;
        bool pulse;
    };
    const Case cases[] = {{AudioController::PlayDestinationSound, "Destination", true},
                          {AudioController::PlayStarSound, "Star", false},
                          {AudioController::PlayWinSound, "Win", true},
                          {AudioController::PlayChainUndoSound, "ChainUndo", false},
                          {AudioController::PlayTeleportSound, "Teleport", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        // The fake is a fixture member and survives the manual TearDown and SetUp at the end of
        // each round, so its pulses must be cleared here.
        vibration.pulses.clear();
        c.play();
        // Shorter than every clip in the table and than the 0.2 s teleport lock. The first sound
        // is therefore still playing at the second call, and a second teleport is refused.
        Step(0.0625f);
        c.play();
        const std::size_t expected = std::string(c.clip) == "Teleport" ? 1u : 2u;
        EXPECT_EQ(recorder->StartedCount(c.clip), expected);
        EXPECT_EQ(recorder->Playing().size(), expected); // the second does not cut the first
        // Pulses follow the sounds that really started: two teleport requests give one sound and
        // one pulse, two wins give two of each.
        EXPECT_EQ(vibration.pulses, c.pulse
                                        ? std::vector<Vibration::HapticTypes>(expected, Vibration::HapticTypes::None)
                                        : std::vector<Vibration::HapticTypes>{});
        // Ends this round's voices, which would otherwise add to the playing count of the next
        // row.
        TearDown();
        SetUp();
    }
}

TEST_F(AudioControllerTest, MoveClipsAreDrawnFromTheWholeListWithAPulseEach) {
    std::set<std::string> heard;
    // No time passes between the calls, and each of them must bring its own pulse.
    for (int i = 0; i < 200; ++i)
        AudioController::PlayMoveSound();
    for (const auto& voice : recorder->Voices())
        heard.insert(voice.clip->Name());
    // Five clips, 200 draws: missing one by chance has a probability of about 1e-19.
    EXPECT_EQ(heard, (std::set<std::string>{"Move1", "Move2", "Move3", "Move4", "Move5"}));
    EXPECT_EQ(vibration.pulses.size(), 200u);
}

TEST_F(AudioControllerTest, WithoutAControllerOrItsClipsNothingPlaysAndTheLevelLoadHandsOverTheVibrationPlayer) {
    // An empty list leaves nothing to draw from and a null clip nothing to start. Both calls must
    // return without making a voice.
    controller->moveAudioClips.clear();
    controller->starAudioClip.reset();
    AudioController::PlayMoveSound();
    AudioController::PlayStarSound();
    EXPECT_TRUE(recorder->Voices().empty());

    // The command of the level load: it reaches the scene's controller when there is one.
    RecordingVibration other;
    Context::InjectionBinder binder;
    binder.BindValue<Vibration::IVibrationPlayer>(other);
    InitializeGameAudioController command;
    // Fills in the command's dependencies, so it has to come before Execute.
    binder.InjectInto(command);
    command.Execute();
    // The command replaces the player that SetUp handed over, so later pulses would go to the new
    // one.
    EXPECT_EQ(controller->vibrationPlayer, &other);

    controller->GameObject().Destroy();
    Step();
    command.Execute(); // no controller: nothing is made
    EXPECT_EQ(AudioController::InstanceIfExists(), nullptr);
    // The static functions must also cope with there being no instance at all.
    AudioController::PlayWinSound();
    EXPECT_TRUE(recorder->Voices().empty());
}

} // namespace
} // namespace Loomkit::Audio::Testing

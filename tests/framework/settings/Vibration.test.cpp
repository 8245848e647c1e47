/*
 * Checks that the player's vibration choice is stored and that it decides whether haptics play.
 * The fixture puts a recorder in place of the haptics service and an in-memory store behind the
 * shared one, then gives both models the same config and hands the settings model to the player.
 * Tests drive the models and read back what the recorder received.
 */
#include "engine/app/Haptics.h"
#include "engine/store/MemoryStore.h"
#include "framework/settings/VibrationPlayerModel.h"

#include <gtest/gtest.h>

using namespace Loomkit::Vibration;
using Entry = Loom::RecordingHaptics::Entry;

namespace {

class VibrationTest : public ::testing::Test {
protected:
    void SetUp() override {
        haptics.log = false;
        // SetService hands back the service it replaces. TearDown puts that one back, because the
        // recorder is a fixture member and is destroyed with the fixture.
        previous = Loom::Haptics::SetService(&haptics);
        settings.vibrationsConfig = &config;
        player.vibrationSettings = &settings;
        player.vibrationsConfig = &config;
    }
    void TearDown() override { Loom::Haptics::SetService(previous); }
    std::vector<int> Kinds() const {
        std::vector<int> kinds;
        for (const Entry& e : haptics.played)
            kinds.push_back(e.kind);
        return kinds;
    }

    // Declared before the models, so the in-memory store is in place when they are built and
    // outlives them.
    Loom::ScopedSharedStore store{std::make_unique<Loom::MemoryStore>()};
    Loom::RecordingHaptics haptics;
    Loom::IHapticsService* previous = nullptr;
    VibrationsConfig config;
    VibrationSettingsModel settings;
    VibrationPlayerModel player;
};

TEST_F(VibrationTest, TheFirstRunTakesTheConfiguredSettingOnceAndThenThePlayersChoiceStays) {
    config.startEnabled = false;
    int refreshes = 0;
    const auto connection = settings.OnRefresh.Add([&] { ++refreshes; });
    settings.Refresh();
    EXPECT_FALSE(settings.VibrationEnabled()) << "the configured start value replaces the default";
    EXPECT_FALSE(settings.ftueVibration.Value());
    EXPECT_EQ(refreshes, 1);

    // The toggle turns the setting to true, the opposite of the configured start value, so a later
    // model that applied the config again would be caught.
    settings.ToggleVibration();
    EXPECT_TRUE(settings.VibrationEnabled());
    EXPECT_EQ(refreshes, 2);

    // A later run: a new model over the same store keeps the player's choice.
    VibrationSettingsModel later;
    later.vibrationsConfig = &config;
    later.Refresh();
    EXPECT_TRUE(later.VibrationEnabled());
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_TRUE(Loom::KeyValueStore::Shared().GetInt("Loomkit.Vibration.VibrationEnabled", -1) == 1);
}

TEST_F(VibrationTest, PulsesFollowTheSettingAndKindNoneIsTheConfiguredDefault) {
    config.defaultHapticType = HapticTypes::MediumImpact;
    settings.SetVibration(true);
    player.PlayVibration(HapticTypes::None);
    player.PlayVibration(HapticTypes::HeavyImpact);
    player.PlayAdvancedPattern("{}", nullptr, nullptr);
    player.PlayContinuousHaptic(0.5f, 0.2f, 1.0f);
    ASSERT_EQ(haptics.played.size(), 4u);
    // In play order: none becomes the configured medium impact (5), heavy impact stays 6, the
    // pattern gives 4 and the continuous pulse 9.
    EXPECT_EQ(Kinds(), (std::vector<int>{5, 6, 4, 9})) << "pattern falls back to light impact; continuous is none";
    EXPECT_EQ(haptics.played[2].what, Entry::What::Pattern);
    EXPECT_FLOAT_EQ(haptics.played[3].seconds, 1.0f);

    haptics.played.clear();
    settings.SetVibration(false);
    player.PlayVibration(HapticTypes::None);
    player.PlayVibration(HapticTypes::Success);
    player.PlayAdvancedPattern("{}", nullptr, nullptr);
    player.PlayContinuousHaptic(1.0f, 1.0f, 0.1f);
    EXPECT_TRUE(haptics.played.empty()) << "vibration off: nothing at all";

    // Without a haptics service nothing happens either (and nothing breaks).
    settings.SetVibration(true);
    // The setting is on here, so the absent service alone keeps the pulse away.
    Loom::Haptics::SetService(nullptr);
    player.PlayVibration(HapticTypes::None);
    Loom::Haptics::SetService(&haptics);
    EXPECT_TRUE(haptics.played.empty());
}

} // namespace

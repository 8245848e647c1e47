/*
 * Checks preferences that act as handles on one key of a key-value store: they keep no value of
 * their own, and the default is what a read gives while the key is absent. An in-memory store is
 * installed as the shared one for each test, so the raw value behind a preference can be read and
 * changed directly.
 */
#include "framework/prefs/CustomPP.h"

#include "engine/store/MemoryStore.h"

#include <gtest/gtest.h>

using namespace Loomkit::Prefs;

namespace {

class CustomPPTest : public ::testing::Test {
protected:
    Loom::ScopedSharedStore shared{std::make_unique<Loom::MemoryStore>()};
    // Must stay below shared: members are initialized in declaration order, and this reference is
    // taken from it.
    Loom::KeyValueStore& store = shared.Store();
};

TEST_F(CustomPPTest, BoolIsAStoredIntegerAboveZero) {
    BoolPP music("Loomkit.Audio.MusicEnabled", true);
    BoolPP consent("GDPR.isAccepted", false);
    EXPECT_TRUE(music);
    EXPECT_FALSE(consent);

    music = false;
    // The fallback of -9 is a value a BoolPP doesn't write, so reading 0 proves that the key was
    // stored.
    EXPECT_EQ(store.GetInt("Loomkit.Audio.MusicEnabled", -9), 0);
    EXPECT_FALSE(BoolPP("Loomkit.Audio.MusicEnabled", true));
    consent = true;
    EXPECT_EQ(store.GetInt("GDPR.isAccepted", -9), 1);

    struct Case {
        int stored;
        bool reads;
    };
    // Only numbers above zero read as true: 2 does, -1 does not, although both are nonzero.
    for (Case c : {Case{2, true}, Case{1, true}, Case{0, false}, Case{-1, false}}) {
        store.SetInt("written elsewhere", c.stored);
        EXPECT_EQ(BoolPP("written elsewhere", true).Value(), c.reads) << c.stored;
    }
}

TEST_F(CustomPPTest, EveryAccessGoesToTheStore) {
    IntPP first("Rater.TryCount", 0);
    IntPP second("Rater.TryCount", 0);
    first = 3;
    EXPECT_EQ(second.Value(), 3);
    store.SetInt("Rater.TryCount", 8);
    EXPECT_EQ(static_cast<int>(first), 8);
    EXPECT_EQ(IntPP("DailyBonus.ClaimedRewardIndex", -1).Value(), -1);

    FloatPP volume("volume", 0.5f);
    EXPECT_EQ(volume.Value(), 0.5f);
    volume = 0.25f;
    EXPECT_EQ(store.GetFloat("volume", 0), 0.25f);
}

TEST_F(CustomPPTest, StringWithoutDefaultReadsAsNoneUntilWritten) {
    StringPP origin("DeepLinks.InstallOrigin");
    EXPECT_EQ(origin.Value(), std::nullopt);
    origin = "campaign";
    EXPECT_EQ(StringPP("DeepLinks.InstallOrigin").Value(), std::optional<std::string>("campaign"));
    EXPECT_EQ(StringPP("other", "fallback").Value(), std::optional<std::string>("fallback"));
}

TEST_F(CustomPPTest, APreferenceFollowsTheSharedStoreOfTheMoment) {
    IntPP counter("counter", 0);
    counter = 1;
    {
        // The preference looks up the shared store at each access. Here it sees an empty one and
        // reads its default, the 5 goes into that store, and after the scope the earlier 1 is
        // back.
        Loom::ScopedSharedStore replaced(std::make_unique<Loom::MemoryStore>());
        EXPECT_EQ(counter.Value(), 0);
        counter = 5;
    }
    EXPECT_EQ(counter.Value(), 1);
}

TEST_F(CustomPPTest, AnExplicitStoreIsUsedInsteadOfTheShared) {
    Loom::MemoryStore own;
    IntPP counter("counter", 0, own);
    counter = 4;
    EXPECT_EQ(own.GetInt("counter", 0), 4);
    EXPECT_EQ(store.GetInt("counter", 0), 0);
}

} // namespace

/*
 * Steps a particle simulation by hand and checks its counts, motion, appearance and repeatability.
 * Play starts the emission, each Step advances it by the given seconds, and Stop leaves the living
 * particles to finish. The tests share one set of base settings and override only what they
 * examine.
 */
#include "engine/render/ParticleSimulation.h"

#include <gtest/gtest.h>

using namespace Loom;

namespace {

ParticleEmitterSettings Settings() {
    ParticleEmitterSettings s;
    s.duration = 1.0f;
    s.looping = false;
    s.rate = 10.0f;
    s.burst = 3;
    // Equal minimum and maximum take chance out of the lifetime, and likewise the speed below, so
    // expected values can be worked out by hand.
    s.lifetimeMin = s.lifetimeMax = 0.5f;
    s.speedMin = s.speedMax = 2.0f;
    s.directionDegrees = 0.0f;
    s.spreadDegrees = 0.0f;
    s.startSize = 1.0f;
    s.endSize = 0.0f;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {0, 0, 1, 0};
    return s;
}

} // namespace

TEST(ParticleSimulation, BurstRateLifetimeAndEnd) {
    ParticleSimulation sim(Settings());
    EXPECT_FALSE(sim.IsAlive());
    sim.Play();
    EXPECT_EQ(sim.Particles().size(), 3u); // the burst
    sim.Step(0.25f);                       // 2.5 particles due: 2 now, the half carried over
    EXPECT_EQ(sim.Particles().size(), 5u);
    sim.Step(0.25f); // burst particles reach their 0.5 s lifetime and go; 3 more (2.5 + 0.5 carried)
    EXPECT_EQ(sim.Particles().size(), 5u);
    // Brings the total to 1.5 s: emission ends with the 1 s cycle, and the last particles outlive
    // it by at most 0.5 s.
    for (int i = 0; i < 4; ++i)
        sim.Step(0.25f);
    EXPECT_FALSE(sim.IsPlaying()); // one cycle only
    EXPECT_TRUE(sim.Particles().empty());
    EXPECT_FALSE(sim.IsAlive());
}

TEST(ParticleSimulation, MotionSizeAndColourOverLife) {
    auto s = Settings();
    s.burst = 1;
    s.rate = 0.0f;
    s.gravity = {0.0f, -4.0f};
    ParticleSimulation sim(s);
    sim.Play();
    sim.Step(0.25f);
    ASSERT_EQ(sim.Particles().size(), 1u);
    const Particle& p = sim.Particles()[0];
    EXPECT_NEAR(p.position.x, 0.5f, 1e-5f);   // 2 units/s to the right
    // Gravity first gives a velocity of -4 * 0.25 = -1, and the step then moves the particle by -1
    // * 0.25 = -0.25.
    EXPECT_NEAR(p.position.y, -0.25f, 1e-5f); // velocity after gravity, applied over the step
    // At 0.25 s of a 0.5 s lifetime, size and colour are midway between start and end.
    EXPECT_FLOAT_EQ(sim.SizeOf(p), 0.5f);
    EXPECT_EQ(sim.ColorOf(p), (Color{0.5f, 0, 0.5f, 0.5f}));
}

TEST(ParticleSimulation, CopiesOfATemplateAreIndependentAndRepeatable) {
    auto s = Settings();
    s.looping = true;
    // Directions and speeds now vary, so equal positions show that both copies draw the same
    // random sequence.
    s.spreadDegrees = 360.0f;
    s.speedMin = 0.5f;
    // Thirty steps make 0.5 s, in which the burst of 3 and the rate of 10 would give about 8
    // particles, so the cap does take effect.
    s.maxParticles = 4;
    ParticleSimulation a(s), b(s);
    a.Play();
    b.Play();
    for (int i = 0; i < 30; ++i) {
        a.Step(1.0f / 60.0f);
        b.Step(1.0f / 60.0f);
    }
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    EXPECT_LE(a.Particles().size(), 4u); // the cap holds
    for (std::size_t i = 0; i < a.Particles().size(); ++i)
        EXPECT_EQ(a.Particles()[i].position, b.Particles()[i].position);
    a.Stop();
    EXPECT_TRUE(a.IsAlive()); // the living particles finish
    a.Clear();
    EXPECT_FALSE(a.IsAlive());
}

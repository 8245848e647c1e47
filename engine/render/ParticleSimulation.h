#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/render/ShapeTextures.h"

#include <cstdint>
#include <vector>

namespace Loom {

// The authored description of a particle effect (the emitter template). Copy it and start the
// copy to play the effect.
struct ParticleEmitterSettings {
    float duration = 1.0f;  // seconds of emission per cycle
    bool looping = true;    // emit again after each cycle
    float rate = 10.0f;     // particles per second while emitting
    int burst = 0;          // particles emitted at once when a cycle starts
    int maxParticles = 100; // emission pauses while this many are alive
    float lifetimeMin = 1.0f, lifetimeMax = 1.0f;
    float speedMin = 1.0f, speedMax = 1.0f; // world units per second
    float directionDegrees = 90.0f;         // counter-clockwise from +x
    float spreadDegrees = 360.0f;           // full width of the emission cone
    Vector2 emitHalfExtents;                // particles start anywhere in this box around the emitter
    Vector2 gravity;                        // world units per second squared
    float startSize = 0.2f, endSize = 0.0f; // world units, interpolated over each particle's life
    Color startColor = Color::White(), endColor = Color::White().WithAlpha(0.0f);
    Shape shape = Shape::Disc;
    std::uint32_t seed = 1; // each effect draws from its own generator, never from the shared random source
};

struct Particle {
    Vector2 position; // relative to the emitter
    Vector2 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;

    float Life() const { return lifetime > 0.0f ? age / lifetime : 1.0f; }
};

// Deterministic particle motion: the same settings and time steps always give the same particles.
class ParticleSimulation {
public:
    explicit ParticleSimulation(ParticleEmitterSettings settings = {});

    // Starts a cycle from the beginning (with its burst); particles already alive keep going.
    void Play();
    // Stops emitting; living particles finish their lives.
    void Stop() { playing = false; }
    // Removes every particle and stops.
    void Clear();
    void Step(float dt);

    bool IsPlaying() const { return playing; }
    // Still something to show or to emit.
    bool IsAlive() const { return playing || !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }
    const ParticleEmitterSettings& Settings() const { return settings; }
    // Where later particles start; particles already alive keep their places.
    void SetEmitHalfExtents(Vector2 halfExtents) { settings.emitHalfExtents = halfExtents; }

    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

private:
    void Emit(int count);
    float Uniform(float min, float max);

    ParticleEmitterSettings settings;
    std::vector<Particle> particles;
    std::uint32_t state;
    bool playing = false;
    float cycleTime = 0.0f;
    float pending = 0.0f; // fractional particles carried to the next step
};

} // namespace Loom

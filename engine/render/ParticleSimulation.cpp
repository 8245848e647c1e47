/*
 * Emits, moves and retires particles under one emitter's settings. Step ages and moves the living
 * first, removes the expired, then emits for the time the cycle still covers, so new particles
 * start at age zero wherever in the step they arose. Random values come from the simulation's own
 * generator state, so the order of the draws is part of the result.
 */
#include "engine/render/ParticleSimulation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Loom {

// A zero state would stay zero for ever under the shifts and xors, so seed 0 becomes 1.
ParticleSimulation::ParticleSimulation(ParticleEmitterSettings s) : settings(s), state(s.seed ? s.seed : 1u) {
    settings.maxParticles = std::max(settings.maxParticles, 0);
}

float ParticleSimulation::Uniform(float min, float max) {
    // xorshift32: small, fast and independent of the game's shared random source.
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // The top 24 bits fit a float exactly and 16777215 is their maximum, so the factor runs from 0
    // to 1 inclusive.
    return min + (max - min) * static_cast<float>(state >> 8) / 16777215.0f;
}

void ParticleSimulation::Play() {
    playing = true;
    cycleTime = 0.0f;
    pending = 0.0f;
    Emit(settings.burst);
}

void ParticleSimulation::Clear() {
    particles.clear();
    playing = false;
}

void ParticleSimulation::Emit(int count) {
    constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count && static_cast<int>(particles.size()) < settings.maxParticles; ++i) {
        Particle p;
        p.position = {Uniform(-settings.emitHalfExtents.x, settings.emitHalfExtents.x),
                      Uniform(-settings.emitHalfExtents.y, settings.emitHalfExtents.y)};
        const float angle = (settings.directionDegrees + Uniform(-0.5f, 0.5f) * settings.spreadDegrees) * DegToRad;
        const float speed = Uniform(settings.speedMin, settings.speedMax);
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.lifetime = Uniform(settings.lifetimeMin, settings.lifetimeMax);
        particles.push_back(p);
    }
}

void ParticleSimulation::Step(float dt) {
    if (dt < 0.0f)
        dt = 0.0f;
    for (Particle& p : particles) {
        p.age += dt;
        p.velocity += settings.gravity * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing)
        return;
    // Emission over the part of this step that lies inside the current cycle; a looping emitter
    // starts its next cycle (with its burst) when the cycle ends.
    float remaining = dt;
    while (playing && remaining > 0.0f) {
        const float inCycle = std::min(remaining, std::max(settings.duration - cycleTime, 0.0f));
        pending += settings.rate * inCycle;
        // The fraction waits for a later step: rate 10 with steps of 0.25 s gives pending 2.5, so
        // 2 are emitted and 0.5 is carried, and the next step emits 3.
        const int whole = static_cast<int>(pending);
        pending -= static_cast<float>(whole);
        Emit(whole);
        cycleTime += inCycle;
        remaining -= inCycle;
        if (cycleTime >= settings.duration) {
            // A looping cycle of zero duration would never use up the remaining time and would
            // spin here for ever, so it stops as well.
            if (!settings.looping || settings.duration <= 0.0f) {
                playing = false;
            } else {
                cycleTime = 0.0f;
                Emit(settings.burst);
            }
        }
    }
}

float ParticleSimulation::SizeOf(const Particle& p) const {
    return settings.startSize + (settings.endSize - settings.startSize) * std::clamp(p.Life(), 0.0f, 1.0f);
}

Color ParticleSimulation::ColorOf(const Particle& p) const {
    return Color::Lerp(settings.startColor, settings.endColor, std::clamp(p.Life(), 0.0f, 1.0f));
}

} // namespace Loom

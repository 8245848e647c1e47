/*
 * Runs a particle simulation as a drawing: Start may begin playback, Update advances it by the
 * frame's delta time, and Draw turns the living particles into quads. One texture serves the whole
 * effect, so its quads need no flush between them.
 */
#include "engine/render/ParticleEffect.h"

#include "engine/app/Time.h"
#include "engine/render/RenderResources.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Loom {

ParticleEffect::ParticleEffect(const ParticleEmitterSettings& emitterTemplate, bool playOnStart)
    : simulation(emitterTemplate), playOnStart(playOnStart) {}

void ParticleEffect::Start() {
    if (playOnStart)
        simulation.Play();
}

void ParticleEffect::Update() {
    simulation.Step(Time::deltaTime());
}

void ParticleEffect::Draw(DrawContext& context) {
    const auto& particles = simulation.Particles();
    if (particles.empty())
        return;
    const Matrix2D& world = GetTransform().LocalToWorld();
    const float pixelsPerLocal = std::abs(world.scale) * context.PixelsPerUnit();
    // Particle sizes run linearly between these two, so the larger one bounds them all and the
    // shared texture is requested for that pixel size.
    const float largest = std::max(simulation.Settings().startSize, simulation.Settings().endSize);
    const TextureId texture =
        RenderResources::Shape(context.Device(), simulation.Settings().shape, largest * pixelsPerLocal);
    for (const Particle& p : particles) {
        const float size = simulation.SizeOf(p);
        if (size <= 0.0f)
            continue;
        LocalQuad quad = DrawGeometry::Sprite({size, size});
        quad.xMin += p.position.x;
        quad.xMax += p.position.x;
        quad.yMin += p.position.y;
        quad.yMax += p.position.y;
        context.Quad(texture, quad, world, simulation.ColorOf(p) * color);
    }
}

} // namespace Loom

/*
 * Draws a particle simulation as tinted squares in the interface's mesh. Update advances the
 * simulation by the frame's game time, and Populate turns the particles then present into quads
 * around the centre of the element's rectangle.
 */
#include "engine/ui/UiParticles.h"

#include "engine/app/Time.h"
#include "engine/render/RenderResources.h"

#include <algorithm>

namespace Loom {

UiParticles::UiParticles(const ParticleEmitterSettings& settings) : simulation(settings) {
    raycastTarget = false;
}

void UiParticles::Update() {
    simulation.Step(Time::deltaTime());
}

void UiParticles::Populate(UiMesh& mesh, const GraphicDrawState& state) {
    const auto& particles = simulation.Particles();
    if (particles.empty() || state.screenScale <= 0.0f)
        return;
    const ParticleEmitterSettings& settings = simulation.Settings();
    const float largest = std::max(settings.startSize, settings.endSize) * state.screenScale;
    // One texture, requested for the larger of the start and end sizes, serves all particles, so
    // their quads can share a batch.
    const TextureId texture = RenderResources::Shape(state.device, settings.shape, largest);
    const Vector2 centre{state.screenRect.x + state.screenRect.width * 0.5f,
                         state.screenRect.y + state.screenRect.height * 0.5f};
    for (const Particle& p : particles) {
        const float size = simulation.SizeOf(p) * state.screenScale;
        if (size <= 0.0f)
            continue;
        Color tint = simulation.ColorOf(p) * color;
        tint.a *= state.alpha;
        if (tint.a <= 0.0f)
            continue;
        const float x = centre.x + p.position.x * state.screenScale;
        // Subtracted because the simulation's y points up and the screen's down: at scale 2, a
        // particle at y = 10 is drawn 20 pixels above the centre.
        const float y = centre.y - p.position.y * state.screenScale;
        mesh.AddQuad(texture, {x - size * 0.5f, y - size * 0.5f, size, size}, {}, tint);
    }
}

} // namespace Loom

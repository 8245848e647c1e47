#pragma once

#include "engine/render/ParticleSimulation.h"
#include "engine/ui/Graphic.h"

namespace Loom {

// A particle effect drawn as part of the interface, in hierarchy order like any element. The
// particles start at the centre of the element's rectangle (within the settings' emitHalfExtents),
// and the settings' units are canvas units with +y up (a negative gravity y falls down the
// screen). It moves with the frame's game time while its object is active. It catches no
// pointers, and its particles may fly beyond its rectangle, so give it one that covers where they
// go if something clips by rectangles.
class UiParticles : public Graphic {
public:
    explicit UiParticles(const ParticleEmitterSettings& settings = {});

    // Starts a cycle from the beginning (with its burst); particles already alive keep going.
    void Play() { simulation.Play(); }
    // Stops emitting; living particles finish their lives.
    void Stop() { simulation.Stop(); }
    void Clear() { simulation.Clear(); }
    bool IsAlive() const { return simulation.IsAlive(); }
    const ParticleSimulation& Simulation() const { return simulation; }

    void Populate(UiMesh& mesh, const GraphicDrawState& state) override;

protected:
    void Update() override;

private:
    ParticleSimulation simulation;
};

} // namespace Loom

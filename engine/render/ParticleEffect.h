#pragma once

#include "engine/render/Drawing.h"
#include "engine/render/ParticleSimulation.h"

namespace Loom {

// A particle effect on a scene object. It is made from an emitter template (the settings are
// copied), starts when the component starts unless told otherwise, and moves with the frame's
// game time. Particles live in the object's local space, so they follow the object.
class ParticleEffect : public Drawing {
public:
    explicit ParticleEffect(const ParticleEmitterSettings& emitterTemplate = {}, bool playOnStart = true);

    void Play() { simulation.Play(); }
    void Stop() { simulation.Stop(); }
    void Clear() { simulation.Clear(); }
    bool IsAlive() const { return simulation.IsAlive(); }
    ParticleSimulation& Simulation() { return simulation; }

    void Draw(DrawContext& context) override;

protected:
    void Start() override;
    void Update() override;

private:
    ParticleSimulation simulation;
    bool playOnStart;
};

} // namespace Loom

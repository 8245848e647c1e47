#pragma once

#include "engine/input/PointerDispatcher.h"
#include "engine/physics2d/IScreenToWorld.h"

namespace Loom {

// Pointer hits on the world's 2D hit areas as seen through a camera, topmost first (see Physics2D).
// Keeps a reference to the camera: remove the tester from its dispatcher before the camera goes.
class PhysicsHitTester : public IPointerHitTester {
public:
    explicit PhysicsHitTester(const IScreenToWorld& camera) : camera(&camera) {}
    void SetCamera(const IScreenToWorld& newCamera) { camera = &newCamera; }
    bool enabled = true;

    void HitTest(Vector2 screenPixels, std::vector<SceneObject*>& hits) override;

private:
    const IScreenToWorld* camera;
};

} // namespace Loom

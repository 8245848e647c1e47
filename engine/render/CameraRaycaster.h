#pragma once

#include "engine/input/PhysicsHitTester.h"
#include "engine/scene/Component.h"

#include <memory>

namespace Loom {

class Camera;
class PointerDispatcher;

// Lets pointers reach the 2D hit areas seen through the camera on the same object: while enabled
// on an active object it is one of the pointer dispatcher's hit testers (the main input's unless
// another dispatcher is given).
class CameraRaycaster : public Component {
public:
    explicit CameraRaycaster(int priority = 0, PointerDispatcher* dispatcher = nullptr);
    ~CameraRaycaster() override;

    // Switches hit testing off without removing the tester.
    void SetHitTesting(bool on);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Unregister();

    int priority;
    PointerDispatcher* dispatcher;
    std::unique_ptr<PhysicsHitTester> tester;
    bool registered = false;
};

} // namespace Loom

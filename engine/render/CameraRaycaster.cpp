/*
 * Ties a physics hit tester for the camera on the same object to a pointer dispatcher. Awake
 * builds the tester, OnEnable adds it, and OnDisable or destruction removes it, with the
 * registered flag keeping adds and removals paired.
 */
#include "engine/render/CameraRaycaster.h"

#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"

#include <stdexcept>

namespace Loom {

CameraRaycaster::CameraRaycaster(int priority, PointerDispatcher* dispatcher)
    : priority(priority), dispatcher(dispatcher ? dispatcher : &InputSystem::Main().Pointers()) {}

CameraRaycaster::~CameraRaycaster() {
    // Members are destroyed only after this body, so the tester still exists when the removal
    // dereferences it.
    Unregister();
}

void CameraRaycaster::Awake() {
    Camera* camera = GetComponent<Camera>();
    if (camera == nullptr)
        throw std::logic_error("CameraRaycaster: scene object '" + GameObject().GetName() + "' has no Camera");
    tester = std::make_unique<PhysicsHitTester>(*camera);
}

void CameraRaycaster::OnEnable() {
    if (tester && !registered) {
        dispatcher->AddHitTester(*tester, priority);
        registered = true;
    }
}

void CameraRaycaster::OnDisable() {
    Unregister();
}

void CameraRaycaster::Unregister() {
    if (registered && tester)
        dispatcher->RemoveHitTester(*tester);
    registered = false;
}

void CameraRaycaster::SetHitTesting(bool on) {
    if (tester)
        tester->enabled = on;
}

} // namespace Loom

/*
 * Derives a component's effective state from its own flag, its destruction and its owner's
 * activity, and reports changes through Awake, OnEnable and OnDisable. Awake runs at most once and
 * comes before the other two. Routines are passed on to the component's own runner.
 */
#include "engine/scene/Component.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

namespace Loom {

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return owner->GetTransform();
}

bool Component::IsActiveAndEnabled() const {
    return enabled && !IsDestroyed() && owner && owner->IsActiveInHierarchy();
}

void Component::SetEnabled(bool value) {
    if (enabled == value)
        return;
    enabled = value;
    RefreshEnabledState();
}

void Component::TryAwake() {
    // The enabled flag is not checked, so a disabled component on an active object still awakes
    // but gets no OnEnable.
    if (awoken || IsDestroyed() || !owner->IsActiveInHierarchy())
        return;
    SceneManager& manager = SceneManager::Get();
    if (manager.awakeBatchDepth > 0) {
        manager.pendingAwake.emplace_back(this);
        return;
    }
    // Set before the call so that a state change made inside Awake cannot start it a second time.
    awoken = true;
    {
        SceneManager::BusyScope busy;
        Awake();
    }
    RefreshEnabledState();
}

void Component::RefreshEnabledState() {
    if (!awoken) {
        TryAwake();
        return;
    }
    const bool shouldBeEnabled = IsActiveAndEnabled();
    if (shouldBeEnabled == notifiedEnabled)
        return;
    // Recorded before the callback because that may change the state again: SetEnabled(false)
    // within OnEnable then sees true against false and runs OnDisable.
    notifiedEnabled = shouldBeEnabled;
    SceneManager::BusyScope busy;
    if (shouldBeEnabled)
        OnEnable();
    else
        OnDisable();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (IsDestroyed()) {
        Log::Warning("[Routine] StartRoutine on a destroyed component of '" + owner->GetName() +
                     "': the routine is not started");
        return {};
    }
    SceneManager::BusyScope busy;
    return routines.StartRoutine(std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    routines.StopRoutine(handle);
}

void Component::StopAllRoutines() {
    routines.StopAllRoutines();
}

} // namespace Loom

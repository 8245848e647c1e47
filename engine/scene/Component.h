#pragma once

#include "engine/base/Connection.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineRunner.h"
#include "engine/scene/Object.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace Loom {

class SceneObject;
class Transform;

// A behaviour attached to a scene object. Life cycle, all called by the engine:
// - Awake: once, when the component is added (for objects built by a template or a scene
//   builder: once the whole tree is built), or later when an inactive object first becomes active.
// - OnEnable / OnDisable: whenever it becomes, or stops being, enabled on an active object.
// - Start: once, before its first Update.
// - Update / LateUpdate: every frame while enabled on an active object (LateUpdate after
//   routines and tweens have run).
// - OnDestroy: when it is torn down (after its routines have been stopped).
// Callbacks it adds to others' lists for its whole life go to `KeepConnection`: they are
// dropped at tear-down, right after OnDestroy, so none reaches a component that said goodbye.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    SceneObject& GameObject() const { return *owner; }
    Transform& GetTransform() const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, not destroyed, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component (it runs at once up to its first wait). On a
    // destroyed component the routine is not started: a warning is logged and the handle is empty.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one of this component's routines; empty or ended handles are ignored.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();
    std::size_t RoutineCount() const { return routines.RoutineCount(); }

    // Keeps a callback's connection until this component is torn down.
    void KeepConnection(Connection connection) { connections.push_back(std::move(connection)); }

    template <typename T> T* GetComponent() const;

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class SceneObject;
    friend class SceneManager;

    void TryAwake();
    void RefreshEnabledState();

    SceneObject* owner = nullptr;
    RoutineRunner routines;
    std::vector<Connection> connections;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool notifiedEnabled = false;
    std::size_t registryIndex = std::numeric_limits<std::size_t>::max();
};

} // namespace Loom

#pragma once

#include "engine/base/CallbackList.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Loom {

class Scene;

// A node of a scene: a name, an active flag, a transform, components and child objects.
// Root objects are owned by their scene, children by their parent.
class SceneObject : public Object {
public:
    // Creates an object under `parent` (at local origin), or as a root of the scene being
    // built, else of the active scene.
    static SceneObject& Create(std::string name, SceneObject* parent = nullptr);
    static SceneObject& Create(std::string name, Scene& scene);

    ~SceneObject() override;

    // Invoked for each object of a tree being torn down, just before its components are.
    static inline CallbackList<SceneObject&> Destroyed;
    // Invoked with an object after it moved to another parent or to another place among its siblings
    // (the interface layer re-lays out its canvas then).
    static inline CallbackList<SceneObject&> HierarchyChanged;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene* GetScene() const { return scene; }

    bool IsActiveSelf() const { return activeSelf; }
    bool IsActiveInHierarchy() const;
    void SetActive(bool active);

    SceneObject* GetParent() const { return parent; }
    // Moves this object under `newParent` (nullptr: a root of its scene). Throws
    // std::invalid_argument when `newParent` is this object or one of its descendants.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    std::size_t GetChildCount() const { return children.size(); }
    // Throws std::out_of_range for a bad index.
    SceneObject& GetChild(std::size_t index) const;
    // The first direct child of that name, or nullptr. "a/b" walks down the path.
    SceneObject* FindChild(std::string_view path) const;
    SceneObject& GetRoot();
    // Position among its siblings (the parent's children, or its scene's roots); later siblings
    // are drawn and hit-tested above earlier ones by the interface layer.
    std::size_t GetSiblingIndex() const;
    // Moves it to `index` among its siblings (clamped to the last place).
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    // Adds a component built from `args`. Its Awake runs now (deferred to the end of a
    // template or scene build, or to activation of an inactive object).
    template <typename T, typename... Args> T& AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from Loom::Component");
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component));
        return result;
    }

    // The first live component of type T (or derived from it) on this object, or nullptr.
    template <typename T> T* GetComponent() const {
        for (const auto& component : components)
            if (!component->IsDestroyed())
                if (auto* typed = dynamic_cast<T*>(component.get()))
                    return typed;
        return nullptr;
    }
    // Like GetComponent, throwing std::logic_error naming the object when there is none.
    template <typename T> T& RequireComponent() const {
        if (T* found = GetComponent<T>())
            return *found;
        throw std::logic_error("Scene object '" + name + "' has no component of the requested type");
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components)
            if (!component->IsDestroyed())
                if (auto* typed = dynamic_cast<T*>(component.get()))
                    found.push_back(typed);
        return found;
    }
    // This object first, then its descendants depth-first; inactive objects are skipped
    // unless `includeInactive`.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !IsActiveInHierarchy())
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (const auto& child : children)
            if (T* found = child->GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }
    // This object first, then its ancestors.
    template <typename T> T* GetComponentInParent() const {
        for (const SceneObject* object = this; object; object = object->parent)
            if (T* found = object->GetComponent<T>())
                return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Destroys this object, its children and their components. It counts as destroyed at
    // once; the tear-down (OnDestroy, routines stopped, the Destroyed hook) happens now when
    // nothing of the engine is running, else at the frame's next safe point.
    void Destroy();
    // Destroys it once `seconds` of game time have passed (checked at the start of each frame's
    // Update phase); 0 or less destroys it now, as Destroy() does.
    void Destroy(float seconds);

private:
    friend class SceneManager;
    friend class Component;

    SceneObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> component);
    void SetSceneRecursive(Scene* newScene);
    void MarkDestroyedRecursive();
    void OnHierarchyActiveChanged();
    std::vector<std::unique_ptr<SceneObject>>& Siblings() const;
    template <typename T> void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !IsActiveInHierarchy())
            return;
        for (const auto& component : components)
            if (!component->IsDestroyed())
                if (auto* typed = dynamic_cast<T*>(component.get()))
                    found.push_back(typed);
        for (const auto& child : children)
            child->CollectInChildren(found, includeInactive);
    }

    std::string name;
    Transform transform;
    Scene* scene;
    SceneObject* parent = nullptr;
    bool activeSelf = true;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
};

template <typename T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

// Destroys an object (see SceneObject::Destroy).
inline void Destroy(SceneObject& object) {
    object.Destroy();
}
// Destroys one component (its object stays), with the same timing as destroying an object.
void Destroy(Component& component);

} // namespace Loom

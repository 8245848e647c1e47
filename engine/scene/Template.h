#pragma once

#include "engine/scene/SceneObject.h"

#include <functional>
#include <string>

namespace Loom {

// A recipe for an object tree (our prefab): a name and a function that fills a fresh root
// object with components and children. Instantiate builds a new copy each time.
class Template {
public:
    using Builder = std::function<void(SceneObject& root)>;

    Template() = default;
    Template(std::string name, Builder builder);

    const std::string& GetName() const { return name; }
    bool IsValid() const { return static_cast<bool>(builder); }

    // Builds a copy as a child of `parent` (local origin) or as a root of the current scene.
    // Awake of its components runs once the whole copy is built. An empty template throws
    // std::logic_error.
    SceneObject& Instantiate(SceneObject* parent = nullptr) const;

private:
    std::string name;
    Builder builder;
};

inline SceneObject& Instantiate(const Template& recipe, SceneObject* parent = nullptr) {
    return recipe.Instantiate(parent);
}
inline SceneObject& Instantiate(const Template& recipe, Transform& parent) {
    return recipe.Instantiate(&parent.GetSceneObject());
}
// Builds a copy and returns its root's component T; throws std::logic_error when the root has none.
template <typename T> T& Instantiate(const Template& recipe, SceneObject* parent = nullptr) {
    return recipe.Instantiate(parent).RequireComponent<T>();
}

} // namespace Loom

/*
 * Builds and edits the tree of scene objects, in which one owning pointer per object sits either
 * in its parent's child list or in its scene's root list. The creation functions put new objects
 * into one of those lists, and SetParent moves the pointer between them while carrying scene,
 * world placement and active state along. Changes of the effective active state run down the tree
 * to the components. Destruction goes through SceneManager, which also registers each attached
 * component. Callers hold plain references, which stay valid while the lists grow because the
 * lists store pointers.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace Loom {

SceneObject::SceneObject(std::string name, Scene* scene) : name(std::move(name)), transform(*this), scene(scene) {}

SceneObject::~SceneObject() {
    // Children go first, then components (newest first), while this object is still whole.
    children.clear();
    // Popping one by one gives a fixed order, newest first; vector::clear leaves the order of
    // destruction unspecified.
    while (!components.empty())
        components.pop_back();
}

SceneObject& SceneObject::Create(std::string name, SceneObject* parent) {
    if (parent) {
        if (parent->IsDestroyed())
            throw std::invalid_argument("SceneObject::Create: the parent '" + parent->name + "' is destroyed");
        // The constructor is private, so make_unique cannot reach it. The unique_ptr already owns
        // the object should push_back throw.
        auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), parent->scene));
        SceneObject& result = *object;
        result.parent = parent;
        parent->children.push_back(std::move(object));
        return result;
    }
    // Without a parent the scene decides, and the other overload checks that it is loaded.
    return Create(std::move(name), SceneManager::Get().CreationScene());
}

SceneObject& SceneObject::Create(std::string name, Scene& scene) {
    if (!scene.IsLoaded())
        throw std::invalid_argument("SceneObject::Create: the scene '" + scene.GetName() + "' is not loaded");
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name), &scene));
    SceneObject& result = *object;
    scene.roots.push_back(std::move(object));
    return result;
}

// An object is active only when it and each ancestor up to the root have their own flag set, so
// one inactive ancestor switches off the whole branch.
bool SceneObject::IsActiveInHierarchy() const {
    for (const SceneObject* object = this; object; object = object->parent)
        if (!object->activeSelf)
            return false;
    return true;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active)
        return;
    const bool wasActive = IsActiveInHierarchy();
    activeSelf = active;
    // Components hear of a change only when the effective state flips. Switching on a child of an
    // inactive parent gives false before and false after, so nothing runs until the parent itself
    // is activated.
    if (wasActive != IsActiveInHierarchy())
        OnHierarchyActiveChanged();
}

void SceneObject::OnHierarchyActiveChanged() {
    // Indexes, not iterators: handlers may add components or children.
    for (std::size_t i = 0; i < components.size(); ++i)
        components[i]->RefreshEnabledState();
    // A child whose own flag is off was inactive before and stays so, hence its whole branch is
    // skipped.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (children[i]->activeSelf)
            children[i]->OnHierarchyActiveChanged();
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent)
        return;
    // The walk starts at the new parent itself, so it catches both the object and its descendants.
    // A cycle would cut the branch off from its scene and leave it owning itself.
    for (SceneObject* ancestor = newParent; ancestor; ancestor = ancestor->parent)
        if (ancestor == this)
            throw std::invalid_argument("SceneObject::SetParent: '" + name +
                                        "' cannot become a child of itself or of its own descendant");
    // A destroyed object may still move under a destroyed parent; only a live one is refused.
    if (newParent && newParent->IsDestroyed() && !IsDestroyed())
        throw std::invalid_argument("SceneObject::SetParent: the parent '" + newParent->name + "' is destroyed");

    // World values and the active state depend on the parent chain, so they are taken as copies
    // before the parent changes.
    const Vector3 worldPosition = transform.GetPosition();
    const float worldRotation = transform.GetRotation();
    const float worldScale = transform.GetScale();
    const bool wasActive = IsActiveInHierarchy();

    // Siblings() follows the parent field, so the old list must be fetched before that field is
    // overwritten.
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& child) { return child.get() == this; });
    // Ownership is taken out first; erasing an entry that still owned this object would delete it
    // in the middle of the call.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent = newParent;
    if (newParent) {
        newParent->children.push_back(std::move(self));
        SetSceneRecursive(newParent->scene);
    } else {
        // An object that becomes a root stays in its present scene.
        scene->roots.push_back(std::move(self));
    }
    transform.dirty = false; // force MarkDirty to walk the subtree
    transform.MarkDirty();
    // Each setter converts a world value into a local one under the new parent: world scale 2
    // below a parent of scale 4 gives local scale 0.5. Otherwise the local values stay and the
    // object may jump.
    if (worldPositionStays) {
        transform.SetPosition(worldPosition);
        transform.SetRotation(worldRotation);
        transform.SetScale(worldScale);
    }
    if (wasActive != IsActiveInHierarchy())
        OnHierarchyActiveChanged();
    // Handlers run last, when lists, scene, transform and active state already agree.
    HierarchyChanged.Dispatch(*this);
}

// Keeps the scene pointer of a moved branch equal to that of its new parent, at all depths.
void SceneObject::SetSceneRecursive(Scene* newScene) {
    scene = newScene;
    for (auto& child : children)
        child->SetSceneRecursive(newScene);
}

// The index also counts children that are marked destroyed but still in the list, whereas
// FindChild skips those.
SceneObject& SceneObject::GetChild(std::size_t index) const {
    if (index >= children.size())
        throw std::out_of_range("SceneObject::GetChild: index " + std::to_string(index) + " out of range for '" + name +
                                "' with " + std::to_string(children.size()) + " children");
    return *children[index];
}

// Takes one path part per round: "a/b" first looks for "a", then drops two characters and looks
// for "b" below it. The first live match on a level is final, so with two children named "a" only
// the first is searched for "b".
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* current = this;
    while (current) {
        const auto slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& child : current->children)
            if (!child->IsDestroyed() && child->name == part) {
                next = child.get();
                break;
            }
        // Leaving here on the last part also keeps npos out of the slash + 1 below.
        if (!next || slash == std::string_view::npos)
            return const_cast<SceneObject*>(next);
        current = next;
        path.remove_prefix(slash + 1);
    }
    return nullptr;
}

SceneObject& SceneObject::GetRoot() {
    SceneObject* object = this;
    while (object->parent)
        object = object->parent;
    return *object;
}

// The list that owns this object. A root needs a valid scene pointer here.
std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() const {
    return parent ? parent->children : scene->roots;
}

std::size_t SceneObject::GetSiblingIndex() const {
    const auto& siblings = Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this)
            return i;
    return 0;
}

void SceneObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = GetSiblingIndex();
    // The list contains this object, so its size is at least 1 and the subtraction cannot wrap.
    const std::size_t to = std::min(index, siblings.size() - 1);
    // Rotating shifts the objects in between by one place and keeps their order. In A B C D,
    // moving index 0 to 2 gives B C A D, and moving index 3 to 1 gives A D B C.
    if (from < to)
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1,
                    siblings.begin() + static_cast<std::ptrdiff_t>(to) + 1);
    else if (to < from)
        std::rotate(siblings.begin() + static_cast<std::ptrdiff_t>(to),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from),
                    siblings.begin() + static_cast<std::ptrdiff_t>(from) + 1);
    if (from != to)
        HierarchyChanged.Dispatch(*this);
}

void SceneObject::SetAsLastSibling() {
    SetSiblingIndex(Siblings().size() - 1);
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    if (IsDestroyed())
        throw std::logic_error("SceneObject::AddComponent: '" + name + "' is destroyed");
    Component& added = *component;
    // Owner and list entry are set before registration and TryAwake, so a component that wakes
    // here can already reach its object and be found on it.
    added.owner = this;
    components.push_back(std::move(component));
    SceneManager::Get().Register(added);
    added.TryAwake();
}

// Only sets marks and frees nothing, so the whole branch counts as destroyed while its memory is
// still there.
void SceneObject::MarkDestroyedRecursive() {
    MarkDestroyed();
    for (auto& component : components)
        component->MarkDestroyed();
    for (auto& child : children)
        child->MarkDestroyedRecursive();
}

void SceneObject::Destroy() {
    SceneManager::Get().RequestDestroy(*this);
}

void SceneObject::Destroy(float seconds) {
    if (seconds <= 0.0f) {
        Destroy();
        return;
    }
    SceneManager::Get().DestroyLater(*this, seconds);
}

void Destroy(Component& component) {
    SceneManager::Get().RequestDestroy(component);
}

} // namespace Loom

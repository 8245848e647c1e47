/*
 * Works out the alpha, interactable and pointer settings that apply to an object by walking its
 * own and its ancestors' enabled groups. The queries store nothing, so changed values count at the
 * next call; only enabling or disabling a group marks the layout dirty.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Loom {
namespace {

// Walks the enabled groups from the object up, stopping after one that ignores its parents.
template <typename Visit> void ForEachGroup(const SceneObject& object, Visit visit) {
    // Objects without a group are passed over; with none at all, the callers' defaults of 1 and
    // true stand.
    for (const SceneObject* o = &object; o != nullptr; o = o->GetParent())
        for (const auto& component : o->Components())
            if (auto* group = dynamic_cast<const CanvasGroup*>(component.get());
                group != nullptr && group->IsEnabled() && !group->IsDestroyed()) {
                // A group that ignores its parents is still visited itself before the walk ends.
                if (!visit(*group) || group->ignoreParentGroups)
                    return;
            }
}

} // namespace

// The canvas keeps the group of each element with its layout.
void CanvasGroup::OnEnable() {
    if (const RectTransform* rect = GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

void CanvasGroup::OnDisable() {
    if (const RectTransform* rect = GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

float CanvasGroup::AlphaOf(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& group) {
        alpha *= group.alpha;
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractable(const SceneObject& object) {
    bool result = true;
    // The assignment is also the return value, so the first false ends the walk and stays the
    // result.
    ForEachGroup(object, [&](const CanvasGroup& group) { return result = group.interactable; });
    return result;
}

bool CanvasGroup::BlocksPointer(const SceneObject& object) {
    bool result = true;
    ForEachGroup(object, [&](const CanvasGroup& group) { return result = group.blocksPointer; });
    return result;
}

} // namespace Loom

/*
 * Climbs from the object through its parents into a list, then joins the names in reverse so that
 * the root comes first.
 */
#include "engine/ui/UiNames.h"

#include "engine/scene/SceneObject.h"

#include <vector>

namespace Loom {

std::string UiNamePath(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    for (const SceneObject* o = &object; o != nullptr; o = o->GetParent())
        chain.push_back(o);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // No separator is written while the path is still empty, so it never starts with a slash.
        if (!path.empty())
            path += '/';
        path += (*it)->GetName();
    }
    return path;
}

} // namespace Loom

#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Loom {

class SceneObject;

// A loaded scene: a name and the root objects built into it.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& GetName() const { return name; }
    // Position among the registered scenes; -1 for the start-up scene and the kept-objects scene.
    int GetBuildIndex() const { return buildIndex; }
    bool IsLoaded() const { return loaded; }
    std::size_t GetRootCount() const { return roots.size(); }
    // The live root objects, in creation order.
    std::vector<SceneObject*> GetRootObjects() const;

private:
    friend class SceneManager;
    friend class SceneObject;
    Scene(std::string name, int buildIndex);

    std::string name;
    int buildIndex;
    bool loaded = true;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

} // namespace Loom

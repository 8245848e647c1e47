#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/base/CallbackList.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Loom {

enum class LoadSceneMode {
    Single,   // unload every loaded scene (kept objects stay), then load
    Additive, // load beside the loaded scenes
    Replace,  // unload the loaded scenes of the same name only, then load it anew beside the others;
              // it becomes the active scene when a replaced one was
};

// The loaded scenes and the life cycle of their objects. Scenes are registered by name with a
// builder; loading one makes a new scene and runs the builder in it. It plugs into the main
// frame loop: pending asynchronous loads, Start and Update in the Update phase, LateUpdate in
// the LateUpdate phase, and destroyed objects torn down after every phase.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Registers a scene; its build index is the registration order. A name registered twice
    // throws std::invalid_argument.
    static void RegisterScene(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static int SceneCountInBuild();

    // Builds the registered scene now and returns it. Single mode makes it the active scene and
    // destroys the objects of all other loaded scenes except kept ones; Additive leaves the
    // active scene as it is. An unknown name or index throws std::invalid_argument.
    static Scene& LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Loads at the start of the next frame's Update phase; routines awaiting the operation
    // resume in that frame's routine phase. An unknown name throws at once.
    static AsyncOperation LoadSceneAsync(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name (its objects are destroyed); false when none.
    static bool UnloadScene(std::string_view name);

    static Scene& GetActiveScene();
    // Throws std::invalid_argument for a scene that is not loaded.
    static void SetActiveScene(Scene& scene);
    // The first loaded scene of that name, or nullptr.
    static Scene* GetSceneByName(std::string_view name);
    // Loaded scenes in load order, without the kept-objects scene.
    static std::vector<Scene*> GetLoadedScenes();
    // The scene that holds the objects kept across loads.
    static Scene& GetKeptScene();

    // Keeps the object's whole tree (from its root) alive across scene loads.
    static void DontDestroyOnLoad(SceneObject& object);

    // Live components of type T in the loaded scenes, in creation order; components of inactive
    // objects only with `includeInactive`.
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> found;
        for (Component* component : Get().registry)
            if (component && Matches(*component, includeInactive))
                if (auto* typed = dynamic_cast<T*>(component))
                    found.push_back(typed);
        return found;
    }
    template <typename T> static T* FindObjectOfType(bool includeInactive = false) {
        for (Component* component : Get().registry)
            if (component && Matches(*component, includeInactive))
                if (auto* typed = dynamic_cast<T*>(component))
                    return typed;
        return nullptr;
    }

    // Invoked after a scene has been built (its objects awake), and when one is unloaded.
    static CallbackList<Scene&>& SceneLoaded();
    static CallbackList<Scene&>& SceneUnloaded();

    // Tears down destroyed objects now. Called at the frame's safe points; callers outside the
    // frame loop may call it once nothing of theirs is still using those objects.
    static void FlushDestroyed();

    // Destroys everything at once, forgets the registered scenes and starts over with an empty
    // active scene and the main loop's clock at frame 0. For tests and restarts; not inside a frame.
    static void Reset();

    // While one lives, Awake of newly added components waits until the outermost one ends (so
    // builders can set fields first). Templates and scene builders use it.
    class AwakeBatch {
    public:
        AwakeBatch();
        ~AwakeBatch() noexcept(false);
        AwakeBatch(const AwakeBatch&) = delete;
        AwakeBatch& operator=(const AwakeBatch&) = delete;
    };

private:
    friend class SceneObject;
    friend class Component;
    friend void Destroy(Component& component);

    struct Registered {
        std::string name;
        Builder builder;
    };
    struct PendingLoad {
        std::string name;
        LoadSceneMode mode;
        AsyncOperation operation;
    };
    struct PendingDestroy {
        Weak<SceneObject> object;
        Weak<Component> component;
    };
    // Marks engine code on the stack (lifecycle calls, iteration, tear-down), when destroying
    // must wait for a safe point.
    struct BusyScope {
        BusyScope() { ++Get().busyDepth; }
        ~BusyScope() { --Get().busyDepth; }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };

    SceneManager();
    static SceneManager& Get();
    static bool Matches(const Component& component, bool includeInactive);

    Scene& CreateScene(std::string name, int buildIndex);
    Scene& Build(std::size_t registeredIndex, LoadSceneMode mode);
    std::size_t Find(std::string_view name) const;
    void UnloadAllExceptKept();
    void Unload(Scene& scene);
    void RunUpdate();
    void RunLateUpdate();
    void Register(Component& component);
    void Unregister(Component& component);
    void CompactRegistry();
    void RequestDestroy(SceneObject& object);
    void RequestDestroy(Component& component);
    void DestroyLater(SceneObject& object, float seconds);
    void DestroyDue();
    bool CanDestroyNow() const;
    void TearDown(SceneObject& root);
    void TearDown(Component& component);
    static void ShutDown(Component& component);
    template <typename F> void ForEachRegistered(F&& function);
    void RemoveEmptyScenes();
    Scene& CreationScene();

    std::vector<Registered> registered;
    std::vector<std::unique_ptr<Scene>> scenes; // loaded and unloading, in load order
    Scene* keptScene = nullptr;
    Connection phaseEnded;
    Scene* activeScene = nullptr;
    Scene* buildingScene = nullptr;
    std::vector<Component*> registry; // every attached component, creation order; null = removed
    std::size_t registryHoles = 0;
    int iterating = 0;
    int busyDepth = 0;
    int awakeBatchDepth = 0;
    std::vector<Weak<Component>> pendingAwake;
    std::vector<PendingDestroy> pendingDestroy;
    std::vector<PendingLoad> pendingLoads;
    struct DelayedDestroy {
        Weak<SceneObject> object;
        double dueTime;
    };
    std::vector<DelayedDestroy> delayedDestroy;
    bool flushing = false;
    CallbackList<Scene&> sceneLoaded;
    CallbackList<Scene&> sceneUnloaded;
};

// Live components of type T in the loaded scenes (see SceneManager::FindObjectsOfType).
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    return SceneManager::FindObjectsOfType<T>(includeInactive);
}
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    return SceneManager::FindObjectOfType<T>(includeInactive);
}

} // namespace Loom

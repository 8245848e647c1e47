/*
 * Builds and unloads scenes, drives component callbacks once per frame and frees destroyed
 * objects, all through one shared manager. A load runs the scene's builder inside an awake batch,
 * so its components wake only once the builder has returned. Each frame the update system runs
 * queued loads, due timed destroys, first Starts and then Updates over a flat component registry.
 * Destroying has two steps: the target is marked at once, then its callbacks and the freeing of
 * its memory happen in FlushDestroyed, which returns without doing anything while a registry pass,
 * a busy scope or another flush is on the stack. Unloaded scenes stay listed until their last root
 * is freed.
 */
#include "engine/scene/SceneManager.h"

#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace Loom {

namespace {
constexpr const char* StartupSceneName = "Untitled";
// The code tells this scene apart by pointer, not by name, so a registered scene may carry the
// same name and still be found and unloaded normally.
constexpr const char* KeptSceneName = "DontDestroyOnLoad";
} // namespace

Scene::Scene(std::string name, int buildIndex) : name(std::move(name)), buildIndex(buildIndex) {}
Scene::~Scene() = default;

// Roots already marked destroyed stay in `roots` until tear-down, so they are filtered out here;
// GetRootCount still counts them.
std::vector<SceneObject*> Scene::GetRootObjects() const {
    std::vector<SceneObject*> result;
    for (const auto& root : roots)
        if (!root->IsDestroyed())
            result.push_back(root.get());
    return result;
}

// Batches nest through a shared depth counter. A template used inside a scene builder raises it
// from 1 to 2, and only the drop back to 0 wakes the pending components.
SceneManager::AwakeBatch::AwakeBatch() {
    ++Get().awakeBatchDepth;
}

// Awake runs game code from this destructor, so it is declared noexcept(false); with the default
// noexcept, an exception thrown by an Awake would end the program.
SceneManager::AwakeBatch::~AwakeBatch() noexcept(false) {
    SceneManager& manager = Get();
    if (--manager.awakeBatchDepth > 0)
        return;
    if (std::uncaught_exceptions() > 0) {
        // The build failed: its half-made objects are not woken while the error unwinds.
        manager.pendingAwake.clear();
        return;
    }
    // Awake in the order the components were added; Awake may add more, which join the end.
    for (std::size_t i = 0; i < manager.pendingAwake.size(); ++i)
        if (Component* component = manager.pendingAwake[i].Get())
            component->TryAwake();
    manager.pendingAwake.clear();
}

// Works on members directly instead of through Get(): the static in Get() is still being
// initialised at this point, and entering it again would be undefined behaviour. The lambdas may
// lead to Get() because they run later, from the loop.
SceneManager::SceneManager() {
    // The loop and the scheduler must outlive this manager and run before its systems.
    FrameLoop& loop = FrameLoop::Main();
    RoutineScheduler::Instance();
    registry.reserve(256);
    keptScene = &CreateScene(KeptSceneName, -1);
    activeScene = &CreateScene(StartupSceneName, -1);
    loop.AddSystem(FramePhase::Update, [this] { RunUpdate(); });
    loop.AddSystem(FramePhase::LateUpdate, [this] { RunLateUpdate(); });
    phaseEnded = loop.PhaseEnded.Add([](FramePhase) { FlushDestroyed(); });
}

SceneManager& SceneManager::Get() {
    // Never freed: objects still alive at exit are not torn down behind the game's back.
    static SceneManager* manager = new SceneManager();
    return *manager;
}

// Each scene is its own heap allocation, so Scene references stay valid when `scenes` grows. The
// plain new is needed because the constructor is private and std::make_unique could not reach it.
Scene& SceneManager::CreateScene(std::string name, int buildIndex) {
    scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex)));
    return *scenes.back();
}

// A scene under construction takes precedence over the active one, so an additive load fills its
// own scene although the active scene has not changed.
Scene& SceneManager::CreationScene() {
    return buildingScene ? *buildingScene : *activeScene;
}

bool SceneManager::Matches(const Component& component, bool includeInactive) {
    if (component.IsDestroyed())
        return false;
    const SceneObject& object = component.GameObject();
    return object.GetScene()->IsLoaded() && (includeInactive || object.IsActiveInHierarchy());
}

void SceneManager::RegisterScene(std::string name, Builder builder) {
    SceneManager& manager = Get();
    if (!builder)
        throw std::invalid_argument("SceneManager::RegisterScene: empty builder for scene '" + name + "'");
    if (manager.Find(name) != manager.registered.size())
        throw std::invalid_argument("SceneManager::RegisterScene: scene '" + name + "' is already registered");
    manager.registered.push_back({std::move(name), std::move(builder)});
}

// Returns registered.size() when the name is unknown; callers compare against that before using
// the result as an index.
std::size_t SceneManager::Find(std::string_view name) const {
    for (std::size_t i = 0; i < registered.size(); ++i)
        if (registered[i].name == name)
            return i;
    return registered.size();
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Get().Find(name) != Get().registered.size();
}

int SceneManager::SceneCountInBuild() {
    return static_cast<int>(Get().registered.size());
}

Scene& SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    SceneManager& manager = Get();
    const std::size_t index = manager.Find(name);
    if (index == manager.registered.size())
        throw std::invalid_argument("SceneManager::LoadScene: scene '" + std::string(name) + "' is not registered");
    return manager.Build(index, mode);
}

Scene& SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    SceneManager& manager = Get();
    if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= manager.registered.size())
        throw std::invalid_argument("SceneManager::LoadScene: no scene with build index " + std::to_string(buildIndex));
    return manager.Build(static_cast<std::size_t>(buildIndex), mode);
}

// The nested-load check comes first, so a refused load leaves the loaded scenes untouched. Old
// scenes are unloaded before the new one is created, which keeps the new scene out of the searches
// by name and by loaded state.
Scene& SceneManager::Build(std::size_t index, LoadSceneMode mode) {
    if (buildingScene)
        throw std::logic_error("SceneManager::LoadScene: cannot load '" + registered[index].name +
                               "' while the scene '" + buildingScene->GetName() + "' is being built");
    bool makeActive = mode == LoadSceneMode::Single;
    if (mode == LoadSceneMode::Single)
        UnloadAllExceptKept();
    if (mode == LoadSceneMode::Replace) {
        std::vector<Scene*> replaced;
        for (auto& loaded : scenes)
            if (loaded.get() != keptScene && loaded->IsLoaded() && loaded->GetName() == registered[index].name)
                replaced.push_back(loaded.get());
        for (Scene* old : replaced) {
            // Must be read before Unload, which moves activeScene away from the scene it unloads.
            makeActive = makeActive || old == activeScene;
            Unload(*old);
        }
    }
    Scene& scene = CreateScene(registered[index].name, static_cast<int>(index));
    // activeScene is null here when the unloading above left no other loaded scene, and the new
    // scene then fills the gap.
    if (makeActive || !activeScene)
        activeScene = &scene;
    RemoveEmptyScenes();
    // Copy: a builder may register scenes, which can move the registered entries.
    const Builder builder = registered[index].builder;
    {
        // Locals end in reverse order: the busy scope, then the batch, then this guard. Awake
        // calls therefore run while buildingScene still names the new scene, and a LoadScene made
        // from an Awake throws. The guard also clears the slot when the builder throws.
        struct BuildingGuard {
            Scene*& slot;
            ~BuildingGuard() { slot = nullptr; }
        } guard{buildingScene};
        buildingScene = &scene;
        AwakeBatch batch;
        BusyScope busy;
        builder(scene);
    }
    // Dispatched after the block has closed, so components are awake and buildingScene is null
    // again; a handler may load another scene.
    sceneLoaded.Dispatch(scene);
    return scene;
}

// An unknown name is reported to the caller here rather than a frame later. The request keeps the
// name, which RunUpdate looks up again when it performs the load.
AsyncOperation SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    SceneManager& manager = Get();
    if (manager.Find(name) == manager.registered.size())
        throw std::invalid_argument("SceneManager::LoadSceneAsync: scene '" + std::string(name) +
                                    "' is not registered");
    AsyncOperation operation;
    manager.pendingLoads.push_back({std::string(name), mode, operation});
    return operation;
}

void SceneManager::UnloadAllExceptKept() {
    // Collect first: unloading may tear objects down and add or remove scenes.
    std::vector<Scene*> loaded;
    for (auto& scene : scenes)
        if (scene.get() != keptScene && scene->IsLoaded())
            loaded.push_back(scene.get());
    for (Scene* scene : loaded)
        Unload(*scene);
}

// The scene is flagged unloaded first, so the search for a new active scene passes over it. The
// first other loaded scene in load order takes over; with none left activeScene stays null, and
// the caller must fill it before returning, as Build and UnloadScene do.
void SceneManager::Unload(Scene& scene) {
    scene.loaded = false;
    if (activeScene == &scene) {
        activeScene = nullptr;
        for (auto& other : scenes)
            if (other->IsLoaded() && other.get() != keptScene) {
                activeScene = other.get();
                break;
            }
    }
    // Weak copies are needed because RequestDestroy may tear a root down on the spot, which erases
    // it from scene.roots and can run callbacks that destroy further roots.
    std::vector<Weak<SceneObject>> roots;
    for (auto& root : scene.roots)
        roots.emplace_back(root.get());
    for (auto& root : roots)
        if (SceneObject* object = root.Get())
            RequestDestroy(*object);
    sceneUnloaded.Dispatch(scene);
}

bool SceneManager::UnloadScene(std::string_view name) {
    SceneManager& manager = Get();
    for (auto& scene : manager.scenes)
        if (scene.get() != manager.keptScene && scene->IsLoaded() && scene->GetName() == name) {
            manager.Unload(*scene);
            // Nothing else is loaded: an empty scene takes the place of the active one.
            if (!manager.activeScene)
                manager.activeScene = &manager.CreateScene(StartupSceneName, -1);
            manager.RemoveEmptyScenes();
            // The loop cannot go on after a match, since unloading may have added or erased
            // entries in `scenes`.
            return true;
        }
    return false;
}

Scene& SceneManager::GetActiveScene() {
    return *Get().activeScene;
}

// The kept scene is refused as well: Unload never picks it as the active scene, and single loads
// do not clear it.
void SceneManager::SetActiveScene(Scene& scene) {
    SceneManager& manager = Get();
    if (!scene.IsLoaded() || &scene == manager.keptScene)
        throw std::invalid_argument("SceneManager::SetActiveScene: the scene '" + scene.GetName() +
                                    "' is not a loaded scene");
    manager.activeScene = &scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (auto& scene : Get().scenes)
        if (scene.get() != Get().keptScene && scene->IsLoaded() && scene->GetName() == name)
            return scene.get();
    return nullptr;
}

std::vector<Scene*> SceneManager::GetLoadedScenes() {
    std::vector<Scene*> result;
    for (auto& scene : Get().scenes)
        if (scene.get() != Get().keptScene && scene->IsLoaded())
            result.push_back(scene.get());
    return result;
}

Scene& SceneManager::GetKeptScene() {
    return *Get().keptScene;
}

// Only the owning pointer moves between the root lists, so the object keeps its address and
// existing references stay good. The root joins the end of the kept list, and every object in its
// tree is then pointed at the new scene.
void SceneManager::DontDestroyOnLoad(SceneObject& object) {
    SceneManager& manager = Get();
    SceneObject& root = object.GetRoot();
    if (root.IsDestroyed() || root.scene == manager.keptScene)
        return;
    auto& from = root.scene->roots;
    auto it = std::find_if(from.begin(), from.end(), [&](const auto& r) { return r.get() == &root; });
    std::unique_ptr<SceneObject> moved = std::move(*it);
    from.erase(it);
    manager.keptScene->roots.push_back(std::move(moved));
    root.SetSceneRecursive(manager.keptScene);
}

CallbackList<Scene&>& SceneManager::SceneLoaded() {
    return Get().sceneLoaded;
}

CallbackList<Scene&>& SceneManager::SceneUnloaded() {
    return Get().sceneUnloaded;
}

// Storing the slot in the component lets Unregister find it without a search. CompactRegistry must
// rewrite this index whenever it moves an entry.
void SceneManager::Register(Component& component) {
    component.registryIndex = registry.size();
    registry.push_back(&component);
}

// A second call for the same component changes no slot, because the index was reset to the largest
// size_t value and fails the range check. With 10 slots, 5 holes give 10 > 10 and nothing happens;
// the sixth gives 12 > 10 and triggers compaction.
void SceneManager::Unregister(Component& component) {
    if (component.registryIndex < registry.size() && registry[component.registryIndex] == &component) {
        registry[component.registryIndex] = nullptr;
        ++registryHoles;
    }
    component.registryIndex = static_cast<std::size_t>(-1);
    // Compacting after every removal made removing n components cost n squared (a pooled list handed
    // back, a scene torn down); once holes are half the registry, a compaction costs no more than
    // the removals that made them. Every pass skips holes, and each one compacts when it ends.
    if (registryHoles * 2 > registry.size())
        CompactRegistry();
}

// Slides live entries down in their existing order, which creation-order searches rely on: A,
// null, B becomes A, B, with B's index going from 2 to 1. During a pass it does nothing, as moving
// slots would make the pass skip components.
void SceneManager::CompactRegistry() {
    if (iterating > 0 || registryHoles == 0)
        return;
    std::size_t write = 0;
    for (std::size_t read = 0; read < registry.size(); ++read)
        if (Component* component = registry[read]) {
            component->registryIndex = write;
            registry[write++] = component;
        }
    registry.resize(write);
    registryHoles = 0;
}

void SceneManager::RunUpdate() {
    // Loads asked for asynchronously happen first, so their objects start and update this frame.
    if (!pendingLoads.empty()) {
        // The queue is moved out first, so a load requested while these run goes into the fresh
        // queue and waits for the next frame.
        std::vector<PendingLoad> loads = std::move(pendingLoads);
        pendingLoads.clear();
        for (auto& load : loads) {
            Build(Find(load.name), load.mode);
            load.operation.Complete();
        }
        // Inside a frame RequestDestroy only queues, so the objects of scenes these loads unloaded
        // are freed here, before any Start runs.
        FlushDestroyed();
    }
    DestroyDue();
    // Components added from here on wait for the next frame.
    ForEachRegistered([](Component& component) {
        if (!component.started && component.awoken && component.IsActiveAndEnabled()) {
            // Set before the call, so Start is not run a second time even if it throws.
            component.started = true;
            component.Start();
        }
    });
    // A separate pass puts every Start of this frame ahead of every Update. A component added or
    // enabled too late for the first pass is still not started, so it is skipped here.
    ForEachRegistered([](Component& component) {
        if (component.started && component.IsActiveAndEnabled())
            component.Update();
    });
}

void SceneManager::RunLateUpdate() {
    ForEachRegistered([](Component& component) {
        if (component.started && component.IsActiveAndEnabled())
            component.LateUpdate();
    });
}

// The count is taken once, but the slot is read afresh by index each time, since a callback may
// register a component and reallocate the vector. With nested passes, only the end of the
// outermost one compacts.
template <typename F> void SceneManager::ForEachRegistered(F&& function) {
    // Slots stay in place while iterating (removed ones turn null); components registered
    // during the pass are not visited by it.
    ++iterating;
    struct IterationGuard {
        SceneManager& manager;
        ~IterationGuard() {
            --manager.iterating;
            manager.CompactRegistry();
        }
    } guard{*this};
    BusyScope busy;
    const std::size_t count = registry.size();
    for (std::size_t i = 0; i < count; ++i)
        if (Component* component = registry[i])
            function(*component);
}

// True only outside the frame, with no engine callback, pass, batch or build on the stack.
// Otherwise the request waits in pendingDestroy for a later flush.
bool SceneManager::CanDestroyNow() const {
    return busyDepth == 0 && iterating == 0 && awakeBatchDepth == 0 && !buildingScene && !FrameLoop::Main().IsInFrame();
}

// The whole tree is marked immediately, so Weak references to it read null before any memory goes.
// The early return keeps a target from being queued twice through this path.
void SceneManager::RequestDestroy(SceneObject& object) {
    if (object.IsDestroyed())
        return;
    object.MarkDestroyedRecursive();
    pendingDestroy.push_back({Weak<SceneObject>(object), {}});
    if (CanDestroyNow())
        FlushDestroyed();
}

void SceneManager::RequestDestroy(Component& component) {
    if (component.IsDestroyed())
        return;
    component.MarkDestroyed();
    pendingDestroy.push_back({{}, Weak<Component>(component)});
    if (CanDestroyNow())
        FlushDestroyed();
}

// Measured in game time and checked once per frame in DestroyDue, so zero or negative seconds mean
// the next check, not an immediate destroy.
void SceneManager::DestroyLater(SceneObject& object, float seconds) {
    if (!object.IsDestroyed())
        delayedDestroy.push_back({Weak<SceneObject>(object), FrameLoop::Main().GameTime() + seconds});
}

void SceneManager::DestroyDue() {
    if (delayedDestroy.empty())
        return;
    // Same tolerance as timed routine waits: float deltas summed into the game time.
    const double now = FrameLoop::Main().GameTime() + 1e-6;
    // Due entries are gathered before anything is destroyed, because tear-down callbacks may call
    // DestroyLater and grow the list being filtered. An entry due at 12 passes when the summed
    // clock reads 11.9999995, as the tolerance lifts `now` just above 12.
    std::vector<DelayedDestroy> due;
    std::erase_if(delayedDestroy, [&](const DelayedDestroy& entry) {
        if (!entry.object)
            return true;
        if (entry.dueTime > now)
            return false;
        due.push_back(entry);
        return true;
    });
    for (auto& entry : due)
        if (SceneObject* object = entry.object.Get())
            RequestDestroy(*object);
    FlushDestroyed();
}

void SceneManager::FlushDestroyed() {
    SceneManager& manager = Get();
    if (manager.flushing || manager.busyDepth > 0 || manager.iterating > 0)
        return;
    manager.flushing = true;
    struct FlushGuard {
        SceneManager& manager;
        ~FlushGuard() { manager.flushing = false; }
    } guard{manager};
    // Tear-down may destroy more; those join the end of the list and are handled here too.
    for (std::size_t i = 0; i < manager.pendingDestroy.size(); ++i) {
        // Copied, not referenced: tear-down can append to pendingDestroy and move its storage.
        // GetAllocated is used because the targets are already marked and Get would return null; a
        // target freed with an earlier entry yields null and is skipped.
        PendingDestroy entry = manager.pendingDestroy[i];
        if (SceneObject* object = entry.object.GetAllocated())
            manager.TearDown(*object);
        else if (Component* component = entry.component.GetAllocated())
            manager.TearDown(*component);
    }
    manager.pendingDestroy.clear();
    manager.RemoveEmptyScenes();
}

void SceneManager::ShutDown(Component& component) {
    // Routines first, so none resumes into a component that has already said goodbye; again
    // after, for any OnDestroy started.
    component.routines.StopAllRoutines();
    // OnDisable runs only for a component that was told it is enabled, and OnDestroy only for one
    // that was woken. The flag is cleared before the call, so OnDisable cannot be sent twice.
    if (component.notifiedEnabled) {
        component.notifiedEnabled = false;
        component.OnDisable();
    }
    if (component.awoken)
        component.OnDestroy();
    component.routines.StopAllRoutines();
    component.connections.clear();
}

void SceneManager::TearDown(Component& component) {
    SceneObject& object = component.GameObject();
    {
        BusyScope busy;
        ShutDown(component);
    }
    Unregister(component);
    auto it = std::find_if(object.components.begin(), object.components.end(),
                           [&](const auto& c) { return c.get() == &component; });
    if (it != object.components.end()) {
        // Ownership is taken out before the erase, so the component is destroyed at the end of
        // this block, when the list no longer contains it.
        std::unique_ptr<Component> owned = std::move(*it);
        object.components.erase(it);
    }
}

void SceneManager::TearDown(SceneObject& root) {
    // The whole tree, parents before children.
    std::vector<SceneObject*> tree{&root};
    for (std::size_t i = 0; i < tree.size(); ++i)
        for (auto& child : tree[i]->children)
            tree.push_back(child.get());
    // Callbacks below run game code, so each object is reached through a weak reference and
    // checked again before use.
    std::vector<Weak<SceneObject>> weakTree(tree.begin(), tree.end());
    {
        BusyScope busy;
        for (auto& weak : weakTree) {
            SceneObject* object = weak.GetAllocated();
            if (!object)
                continue;
            SceneObject::Destroyed.Dispatch(*object);
            // Indexed with the size read anew each round, since a callback may add components to
            // this object.
            for (std::size_t c = 0; c < object->components.size(); ++c)
                ShutDown(*object->components[c]);
        }
    }
    SceneObject* alive = weakTree.front().GetAllocated();
    if (!alive)
        return;
    // Runs after all callbacks and before the memory is freed, so the registry keeps no pointer
    // into the tree, including components added during the callbacks.
    for (auto& weak : weakTree)
        if (SceneObject* object = weak.GetAllocated())
            for (auto& component : object->components)
                Unregister(*component);
    auto& owner = alive->Siblings();
    auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& o) { return o.get() == alive; });
    if (it != owner.end()) {
        std::unique_ptr<SceneObject> owned = std::move(*it);
        owner.erase(it);
    }
}

// An unloaded scene must outlive its roots, which point back to it, so it goes only when its root
// list is empty.
void SceneManager::RemoveEmptyScenes() {
    std::erase_if(scenes, [this](const std::unique_ptr<Scene>& scene) {
        return !scene->IsLoaded() && scene->roots.empty() && scene.get() != activeScene && scene.get() != keptScene;
    });
}

void SceneManager::Reset() {
    SceneManager& manager = Get();
    if (FrameLoop::Main().IsInFrame() || manager.busyDepth > 0 || manager.iterating > 0 || manager.buildingScene)
        throw std::logic_error("SceneManager::Reset: called inside a frame or from a component");
    manager.pendingLoads.clear();
    manager.delayedDestroy.clear();
    // Objects are marked and queued by hand because RequestDestroy could flush after each one and
    // erase from `scenes` during this loop. Kept objects are included. A root that was already
    // queued gets a second entry, which the flush finds expired and skips.
    for (auto& scene : manager.scenes) {
        std::vector<Weak<SceneObject>> roots;
        for (auto& root : scene->roots)
            roots.emplace_back(root.get());
        for (auto& root : roots)
            if (SceneObject* object = root.GetAllocated()) {
                if (!object->IsDestroyed()) {
                    object->MarkDestroyedRecursive();
                }
                manager.pendingDestroy.push_back({root, {}});
            }
    }
    FlushDestroyed();
    // Cleared only after the flush, since tear-down still uses the scenes' root lists and the
    // registry. Callbacks added to SceneLoaded and SceneUnloaded stay in place, and SceneUnloaded
    // is not dispatched by a reset.
    manager.scenes.clear();
    manager.registered.clear();
    manager.registry.clear();
    manager.registryHoles = 0;
    manager.pendingAwake.clear();
    manager.keptScene = &manager.CreateScene(KeptSceneName, -1);
    manager.activeScene = &manager.CreateScene(StartupSceneName, -1);
    FrameLoop::Main().ResetClock();
}

} // namespace Loom

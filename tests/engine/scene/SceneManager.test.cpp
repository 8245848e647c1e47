/*
 * Checks how scenes are loaded, unloaded, replaced and searched. Before each test the fixture
 * registers three scenes whose builders note the scene name in `built` and create one root with a
 * Marker. `built` therefore shows which builders ran and in what order, while the number of
 * Markers found shows how many scene copies are alive. A load called outside a frame has taken
 * full effect when it returns; one called from an Update leaves the tear-down of the old scene
 * until that Update is over.
 */
#include "engine/scene/SceneManager.h"

#include "engine/routine/Routine.h"
#include "tests/engine/support/EngineFixture.h"
#include "tests/engine/support/Recorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loom;
using Loom::Testing::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Has no behaviour of its own; the tests only count it and compare its address through
// FindObjectsOfType.
class Marker : public Component {};

class SceneManagerTest : public Testing::EngineFixture {
protected:
    // The order of the names fixes the build indexes: Menu is 0, Gameplay 1 and Overlay 2. Tests
    // that load by index or read GetBuildIndex depend on it.
    void SetUp() override {
        EngineFixture::SetUp();
        for (const char* name : {"Menu", "Gameplay", "Overlay"}) {
            // `name` is a copied pointer to a string literal, so it stays valid after the loop.
            // `this` is captured too, so a builder may only run while the fixture is alive.
            SceneManager::RegisterScene(name, [this, name](Scene& scene) {
                built.push_back(scene.GetName());
                // No scene is passed here: an object created during a build becomes a root of the
                // scene being built.
                SceneObject::Create(std::string(name) + "Root").AddComponent<Marker>();
            });
        }
    }
    static Strings RootNames(const Scene& scene) {
        Strings names;
        for (SceneObject* root : scene.GetRootObjects())
            names.push_back(root->GetName());
        return names;
    }
    Strings built;
};

} // namespace

TEST_F(SceneManagerTest, SingleLoadReplacesEverythingButKeptObjects) {
    SceneObject& kept = SceneObject::Create("Kept");
    SceneObject& keptChild = SceneObject::Create("KeptChild", &kept);
    keptChild.AddComponent<Marker>();
    SceneManager::DontDestroyOnLoad(keptChild); // keeps the whole tree from its root
    SceneObject::Create("Loose").AddComponent<Marker>();

    Scene& menu = SceneManager::LoadScene("Menu");
    EXPECT_EQ(&SceneManager::GetActiveScene(), &menu);
    EXPECT_EQ(menu.GetBuildIndex(), 0);
    EXPECT_EQ(RootNames(menu), (Strings{"MenuRoot"}));
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u); // kept + menu; the loose one is gone

    // Index 1 is Gameplay, the second name registered. Menu goes, and the single entry left shows
    // that the kept scene is not listed among the loaded ones.
    SceneManager::LoadScene(1);
    ASSERT_EQ(SceneManager::GetLoadedScenes().size(), 1u);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Gameplay");
    EXPECT_EQ(RootNames(SceneManager::GetKeptScene()), (Strings{"Kept"}));
    EXPECT_EQ(keptChild.GetScene(), &SceneManager::GetKeptScene());
}

TEST_F(SceneManagerTest, AdditiveLoadAndUnload) {
    SceneManager::LoadScene("Gameplay");
    Scene& overlay = SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Gameplay");
    EXPECT_EQ(&overlay, SceneManager::GetSceneByName("Overlay"));
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);

    // The same scene again, anew: a second copy of its objects.
    SceneManager::LoadScene("Overlay", LoadSceneMode::Additive);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 3u);
    // Each call removes one copy: the Markers go from 3 to 2 to 1, and the third call finds no
    // Overlay left and returns false.
    EXPECT_TRUE(SceneManager::UnloadScene("Overlay"));
    EXPECT_TRUE(SceneManager::UnloadScene("Overlay"));
    EXPECT_FALSE(SceneManager::UnloadScene("Overlay"));
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 1u);
    EXPECT_EQ(built, (Strings{"Gameplay", "Overlay", "Overlay"}));

    // Unloading the active scene leaves an empty active scene to create objects in.
    EXPECT_TRUE(SceneManager::UnloadScene("Gameplay"));
    EXPECT_TRUE(SceneManager::GetActiveScene().IsLoaded());
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 0u);
}

TEST_F(SceneManagerTest, FindObjectsOfTypeSkipsInactiveAndDestroyedUnlessAsked) {
    SceneObject& a = SceneObject::Create("a");
    Marker& first = a.AddComponent<Marker>();
    SceneObject& b = SceneObject::Create("b");
    Marker& second = b.AddComponent<Marker>();
    SceneObject& c = SceneObject::Create("c");
    c.AddComponent<Marker>();
    b.SetActive(false);
    // Comparing whole vectors also pins the order of the results: a before c, as they were
    // created, with the inactive b left out.
    EXPECT_EQ(FindObjectsOfType<Marker>(), (std::vector<Marker*>{&first, &c.RequireComponent<Marker>()}));
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(FindObjectOfType<Marker>(), &first);
    // Asking for inactive objects does not bring back destroyed ones, so the first hit is now b,
    // although b is inactive.
    a.Destroy();
    EXPECT_EQ(FindObjectOfType<Marker>(true), &second);
}

TEST_F(SceneManagerTest, AsyncLoadCompletesNextFrameAndWakesAwaitingRoutines) {
    SceneObject& loader = SceneObject::Create("Loader");
    // Without this the load could take the loader, and the routine running on it, down with the
    // old scene.
    SceneManager::DontDestroyOnLoad(loader);
    // The recorder writes to the same list as the scene builders, so the final comparison shows
    // how the build and the callbacks interleave.
    Recorder& owner = loader.AddComponent<Recorder>(built, "loader");
    built.clear();
    // The captures live in the lambda object and not in the coroutine's frame, so `load` must stay
    // in scope until the routine has finished.
    auto load = [&]() -> Routine {
        AsyncOperation operation = SceneManager::LoadSceneAsync("Gameplay");
        EXPECT_FALSE(operation.IsDone());
        co_await operation;
        built.push_back("resumed at frame " + std::to_string(FrameLoop::Main().FrameCount()));
        co_await operation; // already done: goes straight on
        built.push_back("again");
    };
    owner.StartRoutine(load());
    EXPECT_TRUE(built.empty());
    Step();
    // The scene is built before the loader's Start, and the routine resumes between Update and
    // LateUpdate. "again" follows directly because awaiting a finished operation does not suspend.
    EXPECT_EQ(built, (Strings{"Gameplay", "loader.Start", "loader.Update", "resumed at frame 1", "again",
                              "loader.LateUpdate"}));
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Gameplay");
}

TEST_F(SceneManagerTest, SingleLoadFromInsideAFrameDefersTheTearDown) {
    SceneManager::LoadScene("Menu");
    Strings log;
    Recorder& recorder = SceneObject::Create("Switcher").AddComponent<Recorder>(log, "s");
    // The recorder belongs to the scene being replaced, so its own Update is still running when
    // the load condemns it.
    recorder.onUpdate = [&](Recorder& self) {
        SceneManager::LoadScene("Gameplay");
        EXPECT_TRUE(self.IsDestroyed());   // counts as gone at once
        EXPECT_EQ(log.back(), "s.Update"); // but nothing was torn down under our feet
    };
    Step();
    // There is no s.LateUpdate: once destroyed, the component gets only its OnDisable and
    // OnDestroy.
    EXPECT_EQ(log, (Strings{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "s.OnDisable", "s.OnDestroy"}));
    EXPECT_EQ(RootNames(SceneManager::GetActiveScene()), (Strings{"GameplayRoot"}));
}

TEST_F(SceneManagerTest, CallerErrorsThrow) {
    EXPECT_THROW(SceneManager::LoadScene("Nope"), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadScene(7), std::invalid_argument);
    EXPECT_THROW(SceneManager::LoadSceneAsync("Nope"), std::invalid_argument);
    EXPECT_THROW(SceneManager::RegisterScene("Menu", [](Scene&) {}), std::invalid_argument);
    EXPECT_THROW(SceneManager::RegisterScene("Empty", nullptr), std::invalid_argument);
    EXPECT_THROW(SceneManager::SetActiveScene(SceneManager::GetKeptScene()), std::invalid_argument);
}

TEST_F(SceneManagerTest, ReplaceLoadsASceneAnewAndLeavesTheOthers) {
    SceneManager::LoadScene("Menu");
    Scene& first = SceneManager::LoadScene("Gameplay", LoadSceneMode::Additive);
    SceneManager::SetActiveScene(first);
    // A weak handle watches the old copy without keeping it alive, so it tells a rebuilt scene
    // from one left in place.
    Weak<Marker> oldBoard(first.GetRootObjects().front()->RequireComponent<Marker>());

    AsyncOperation operation = SceneManager::LoadSceneAsync("Gameplay", LoadSceneMode::Replace);
    Step();
    EXPECT_TRUE(operation.IsDone());
    EXPECT_FALSE(oldBoard);
    Strings loaded;
    for (Scene* scene : SceneManager::GetLoadedScenes())
        loaded.push_back(scene->GetName());
    EXPECT_EQ(loaded, (Strings{"Menu", "Gameplay"}));
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Gameplay"); // it was active before
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);

    // The opposite case: when the replaced scene was not the active one, the new copy must not
    // become active either.
    SceneManager::SetActiveScene(*SceneManager::GetSceneByName("Menu"));
    SceneManager::LoadScene("Gameplay", LoadSceneMode::Replace);
    EXPECT_EQ(SceneManager::GetActiveScene().GetName(), "Menu");
}

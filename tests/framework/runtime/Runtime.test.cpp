/*
 * Exercises the runtime helpers that live on scene objects: singletons, shared routines, the focus
 * list, layout refreshes and enabling on awake. The tests place components by hand or through
 * registered scenes, then load scenes, destroy objects or step frames and look at what is left.
 * Objects made on demand go into the kept scene, so an empty kept scene proves that nothing was
 * created behind a test's back. Screen size, focus and the quitting state are global, which is why
 * the fixture sets a known size and restores focus.
 */
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/scene/Template.h"
#include "framework/runtime/ApplicationFocusManager.h"
#include "framework/runtime/EnableOnAwake.h"
#include "framework/runtime/LayoutBehaviour.h"
#include "framework/runtime/RoutineManager.h"
#include "framework/runtime/Singleton.h"
#include "tests/engine/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loom;
using namespace Loomkit::Runtime;

namespace {

// Can be built without arguments, so Instance makes one when the search finds none.
class Sequencer : public Singleton<Sequencer> {};
// A scene singleton that needs its scene's data, so it cannot be made on demand.
class Factory : public Singleton<Factory> {
public:
    // Without a default constructor there is nothing to make on demand: Instance gives null and
    // RequireInstance throws.
    explicit Factory(int size) : size(size) {}
    int size;
};
// Could be built without arguments, yet GetInstance only searches, and logs an error when it finds
// none.
class ColorProvider : public ProtectedSingleton<ColorProvider> {};

class Layout : public LayoutBehaviour {
public:
    std::vector<std::string> refreshes;
    void RefreshLayout() override {
        // Records the new screen size beside the size stored in the base class. An entry like
        // "800x600 after 540x960" shows that width and height still hold the previous size during
        // the call.
        refreshes.push_back(std::to_string(Screen::Width()) + "x" + std::to_string(Screen::Height()) + " after " +
                            std::to_string(width) + "x" + std::to_string(height));
    }
};

class RuntimeTest : public Testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(540, 960);
        // An empty scene: loading it clears away whatever the scene before it held.
        SceneManager::RegisterScene("Gameplay", [](Scene&) {});
        SceneManager::RegisterScene("WithSequencer",
                                    [](Scene&) { SceneObject::Create("Sequencer").AddComponent<Sequencer>(); });
    }
    void TearDown() override {
        // The focus test ends unfocused, and that state would otherwise carry over into the next
        // test.
        Application::SetFocused(true);
        EngineFixture::TearDown();
    }
};

} // namespace

TEST_F(RuntimeTest, SingletonMadeOnDemandIsNamedAfterItsClassAndKeptAcrossLoads) {
    // Has to come before Instance, which would create the object this line expects to be absent.
    EXPECT_EQ(Sequencer::InstanceIfExists(), nullptr);
    Sequencer* made = Sequencer::Instance();
    ASSERT_NE(made, nullptr);
    // The name is the qualified class name, so moving Sequencer to another namespace changes the
    // expected text.
    EXPECT_EQ(made->GameObject().GetName(), "(anonymous namespace)::Sequencer");
    EXPECT_EQ(made->GameObject().GetScene(), &SceneManager::GetKeptScene());
    SceneManager::LoadScene("Gameplay");
    SceneManager::LoadScene("Gameplay");
    EXPECT_EQ(Sequencer::Instance(), made);
    EXPECT_EQ(Sequencer::InstanceIfExists(), made);
    EXPECT_EQ(FindObjectsOfType<Sequencer>().size(), 1u);
}

TEST_F(RuntimeTest, SceneSingletonIsFoundAndFoundAgainAfterAReload) {
    Sequencer& first = SceneManager::LoadScene("WithSequencer").GetRootObjects().front()->RequireComponent<Sequencer>();
    EXPECT_EQ(Sequencer::Instance(), &first);
    // A weak reference tells that the first instance is gone. Comparing addresses would not do, as
    // the new object may be given the old one's memory.
    Weak<Sequencer> weakFirst(first);
    Scene& reloaded = SceneManager::LoadScene("WithSequencer");
    EXPECT_FALSE(weakFirst);
    Sequencer* second = Sequencer::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->GameObject().GetScene(), &reloaded);
    // The second instance came from the reloaded scene and was not made on demand.
    EXPECT_TRUE(SceneManager::GetKeptScene().GetRootObjects().empty());
}

TEST_F(RuntimeTest, TwoSingletonInstancesLogAnErrorAndTheFirstIsUsedWithoutBeingStored) {
    SceneObject& a = SceneObject::Create("a");
    Sequencer& first = a.AddComponent<Sequencer>();
    Sequencer& second = SceneObject::Create("b").AddComponent<Sequencer>();
    Log::Capture capture;
    EXPECT_EQ(Sequencer::Instance(), &first);
    EXPECT_EQ(Sequencer::InstanceIfExists(), &first);
    EXPECT_EQ(&Sequencer::RequireInstance(), &first);
    // Three lookups give three errors: the result is not stored while two instances exist, so each
    // call searches and complains again.
    EXPECT_EQ(capture.Texts(LogLevel::Error), std::vector<std::string>(3, "More than 1 instance of singleton class!"));
    a.Destroy();
    EXPECT_EQ(Sequencer::Instance(), &second);
    // With one instance left the lookup is unambiguous, so the count stays at three.
    EXPECT_EQ(capture.Texts(LogLevel::Error).size(), 3u);
}

TEST_F(RuntimeTest, PlacedSingletonsAreFoundButNeverMadeAndARequiredMissingOneThrows) {
    EXPECT_EQ(Factory::Instance(), nullptr);
    EXPECT_EQ(Sequencer::InstanceIfExists(), nullptr);
    // Caught by hand so that the message can be compared too; reaching the line after the call
    // counts as a failure.
    try {
        Factory::RequireInstance();
        ADD_FAILURE() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "Factory not found in the scene");
    }
    EXPECT_TRUE(SceneManager::GetKeptScene().GetRootObjects().empty());
    SceneManager::RegisterScene("WithFactory", [](Scene&) { SceneObject::Create("f").AddComponent<Factory>(7); });
    Weak<Factory> placed(SceneManager::LoadScene("WithFactory").GetRootObjects().front()->RequireComponent<Factory>());
    EXPECT_EQ(&Factory::RequireInstance(), placed.Get());
    SceneManager::LoadScene("WithFactory");
    EXPECT_FALSE(placed);
    // The 7 comes from the reloaded scene's own factory, as the one placed first is already gone.
    EXPECT_EQ(Factory::RequireInstance().size, 7);
    SceneManager::LoadScene("Gameplay");
    EXPECT_EQ(Factory::InstanceIfExists(), nullptr);
}

TEST_F(RuntimeTest, SingletonWhileQuittingIsNoneAndCreatesNothing) {
    Application::Quit();
    EXPECT_TRUE(Sequencer::IsQuitting());
    EXPECT_EQ(Sequencer::Instance(), nullptr);
    // The shared runner is a singleton as well, so while quitting there is none to run the routine
    // and the caller gets an empty handle.
    EXPECT_EQ(RoutineManager::StartRoutine([]() -> Routine { co_return; }()), RoutineHandle());
    EXPECT_TRUE(SceneManager::GetKeptScene().GetRootObjects().empty());
}

TEST_F(RuntimeTest, ProtectedSingletonNeverCreatesAndReportsAMissingInstance) {
    {
        Log::Capture capture;
        EXPECT_EQ(ColorProvider::GetInstance(), nullptr);
        EXPECT_EQ(capture.Texts(LogLevel::Error), (std::vector<std::string>{"Instance of ColorProvider not found!"}));
    }
    ColorProvider& placed = SceneObject::Create("placed").AddComponent<ColorProvider>();
    EXPECT_EQ(ColorProvider::GetInstance(), &placed);
    ColorProvider& assigned = SceneObject::Create("assigned").AddComponent<ColorProvider>();
    // An assigned instance wins over one found by searching; once it is destroyed, the search
    // finds the placed one again.
    ColorProvider::SetInstance(&assigned);
    EXPECT_EQ(ColorProvider::GetInstance(), &assigned);
    assigned.GameObject().Destroy();
    EXPECT_EQ(ColorProvider::GetInstance(), &placed);
    EXPECT_TRUE(SceneManager::GetKeptScene().GetRootObjects().empty());
}

TEST_F(RuntimeTest, SharedRoutinesOutliveSceneLoadsAndStopWithTheirInstance) {
    int ticks = 0;
    // The closure needs a name: the coroutine reads its captures on every later frame, after the
    // call has returned, and a temporary closure would be gone by then.
    auto ticker = [&]() -> Routine {
        for (;;) {
            co_await NextFrame();
            ++ticks;
        }
    };
    RoutineHandle handle = RoutineManager::StartRoutine(ticker());
    Run(2);
    SceneManager::LoadScene("Gameplay");
    Run(2);
    // One tick a frame: two before the load and two after it.
    EXPECT_EQ(ticks, 4);
    RoutineManager::StopRoutine(handle);
    EXPECT_FALSE(handle.IsRunning());

    handle = RoutineManager::StartRoutine(ticker());
    // This second routine never reached a frame, so ticks stays at 4 below.
    RoutineManager::Instance()->GameObject().Destroy();
    EXPECT_FALSE(handle.IsRunning());
    Run(1);
    EXPECT_EQ(ticks, 4);
}

TEST_F(RuntimeTest, FocusChangesReachTheFocusManagersList) {
    std::vector<bool> seen;
    const auto connection = ApplicationFocusManager::ApplicationFocusChanged().Add([&](bool focused) { seen.push_back(focused); });
    Application::SetFocused(false);
    Application::SetFocused(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    // The handler is still in the list, but with the manager gone nothing passes the change on to
    // it.
    ApplicationFocusManager::Instance()->GameObject().Destroy();
    Application::SetFocused(false); // the destroyed manager no longer listens
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(RuntimeTest, LayoutRefreshesOnItsFirstFrameAndAfterEverySizeChange) {
    Layout& layout = SceneObject::Create("layout").AddComponent<Layout>();
    EXPECT_TRUE(layout.refreshes.empty());
    // The second frame has the same size and so adds no entry.
    Run(2);
    Screen::SetSize(960, 540); // rotation
    Screen::SetSize(800, 600); // twice within a frame: one refresh for the latest size
    Run(2);
    // A single pixel in one dimension is enough for another refresh.
    Screen::SetSize(800, 601);
    Step();
    EXPECT_EQ(layout.refreshes,
              (std::vector<std::string>{"540x960 after 0x0", "800x600 after 540x960", "800x601 after 800x600"}));
    EXPECT_EQ(layout.width, 800);
    EXPECT_EQ(layout.height, 601);
}

TEST_F(RuntimeTest, EnableOnAwakeEnablesTheBehaviourSetInTheTemplate) {
    Template recipe("Panel", [](SceneObject& root) {
        Layout& layout = root.AddComponent<Layout>();
        layout.SetEnabled(false);
        root.AddComponent<EnableOnAwake>().behaviour = &layout;
    });
    Layout& layout = Instantiate<Layout>(recipe);
    EXPECT_TRUE(layout.IsEnabled());
    Step();
    // A disabled layout would have recorded nothing in this frame.
    EXPECT_EQ(layout.refreshes.size(), 1u);
}

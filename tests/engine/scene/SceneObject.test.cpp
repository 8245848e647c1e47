/*
 * Checks the life of scene objects and their components: creation, activation, frame updates,
 * lookup, templates and destruction. Most tests attach Recorder components that write each
 * life-cycle call to one shared log, trigger a change or step a frame, and compare the log with
 * the exact order expected. Destruction is checked on both of its paths: outside a frame it
 * completes before the call returns, while during an update the object is only marked and its
 * tear-down waits for the end of the phase. Weak references show the difference between marked and
 * freed.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/SceneManager.h"
#include "engine/scene/Template.h"
#include "tests/engine/support/EngineFixture.h"
#include "tests/engine/support/Recorder.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace Loom;
using Loom::Testing::Recorder;
using Strings = std::vector<std::string>;

namespace {

class SceneObjectTest : public Testing::EngineFixture {
protected:
    // Shared by the recorders of a test, so it also shows the order of calls between different
    // objects. Tests clear it to drop the calls made while setting up.
    Strings log;
};

// Set in the scene (here: by a builder after AddComponent) and needed in Awake.
class NeedsField : public Component {
public:
    int field = 0;
    // Stays -1 until Awake runs, which tells "not awake yet" apart from an Awake that saw the
    // default 0.
    int seenInAwake = -1;

protected:
    void Awake() override { seenInAwake = field; }
};

} // namespace

TEST_F(SceneObjectTest, LifeCycleRunsInOrderAndOnlyWhileActiveAndEnabled) {
    SceneObject& object = SceneObject::Create("object");
    Recorder& recorder = object.AddComponent<Recorder>(log, "r");
    // On an active object Awake and OnEnable run inside AddComponent; Start waits for the next
    // frame.
    EXPECT_EQ(log, (Strings{"r.Awake", "r.OnEnable"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (Strings{"r.Start", "r.Update", "r.LateUpdate"}));
    log.clear();

    recorder.SetEnabled(false);
    Step();
    object.SetActive(false);
    recorder.SetEnabled(true); // still inactive: nothing
    Step();
    object.SetActive(true);
    Step();
    // The disabled component is silent for two frames, and switching its already inactive object
    // off adds no second OnDisable. OnEnable comes only once object and component are both on, and
    // neither Awake nor Start is repeated.
    EXPECT_EQ(log, (Strings{"r.OnDisable", "r.OnEnable", "r.Update", "r.LateUpdate"}));
}

// The child is itself active but inherits its parent's inactivity, so even Awake is held back.
// Activating the parent runs it at once, without a frame step.
TEST_F(SceneObjectTest, AwakeOfAnInactiveObjectWaitsForActivationOfItsParent) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.SetActive(false);
    SceneObject& child = SceneObject::Create("child", &parent);
    child.AddComponent<Recorder>(log, "c");
    Step();
    EXPECT_TRUE(log.empty());
    parent.SetActive(true);
    EXPECT_EQ(log, (Strings{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneObjectTest, TemplateCopiesAreIndependentAndAwakeAfterTheBuild) {
    // The fields are set after AddComponent returns. Awake can see 7 and 8 only because it is held
    // back until the whole build function has finished.
    Template recipe("Tile", [](SceneObject& root) {
        root.AddComponent<NeedsField>().field = 7;
        SceneObject::Create("Child", &root).AddComponent<NeedsField>().field = 8;
    });
    SceneObject& board = SceneObject::Create("board");
    // The typed form returns the component on the new root, the untyped form below returns the
    // root object itself.
    NeedsField& first = Instantiate<NeedsField>(recipe, &board);
    SceneObject& second = Instantiate(recipe, &board);
    EXPECT_EQ(first.seenInAwake, 7);
    EXPECT_EQ(second.FindChild("Child")->GetComponent<NeedsField>()->seenInAwake, 8);
    EXPECT_EQ(second.GetName(), "Tile");
    EXPECT_NE(&first.GameObject(), &second);
    EXPECT_EQ(board.GetChildCount(), 2u);
    // Two copies with one NeedsField on the root and one on its child make 4, while the board has
    // only the 2 roots as direct children.
    EXPECT_EQ(board.GetComponentsInChildren<NeedsField>().size(), 4u);
    // The template's root has no Recorder to return, which is an error rather than a null result.
    EXPECT_THROW(Instantiate<Recorder>(recipe, &board), std::logic_error);
    EXPECT_THROW(Template().Instantiate(), std::logic_error);
}

TEST_F(SceneObjectTest, FindsComponentsOnSelfChildrenAndParents) {
    SceneObject& root = SceneObject::Create("root");
    SceneObject& hidden = SceneObject::Create("hidden", &root);
    SceneObject& leaf = SceneObject::Create("leaf", &hidden);
    NeedsField& onLeaf = leaf.AddComponent<NeedsField>();
    Recorder& onRoot = root.AddComponent<Recorder>(log, "root");
    // Also makes the leaf inactive, so the search downwards skips it unless inactive objects are
    // asked for. The search upwards and the lookup by path still work through the hidden object.
    hidden.SetActive(false);
    EXPECT_EQ(root.GetComponentInChildren<NeedsField>(), nullptr);
    EXPECT_EQ(root.GetComponentInChildren<NeedsField>(true), &onLeaf);
    EXPECT_EQ(leaf.GetComponentInParent<Recorder>(), &onRoot);
    EXPECT_EQ(root.FindChild("hidden/leaf"), &leaf);
    EXPECT_EQ(root.FindChild("hidden/nope"), nullptr);
    // Looks only at the leaf itself; the Recorder on the root does not count.
    EXPECT_EQ(onLeaf.GetComponent<Recorder>(), nullptr);
}

TEST_F(SceneObjectTest, DestroyOutsideTheFrameTearsDownTheTreeAtOnce) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.AddComponent<Recorder>(log, "p");
    SceneObject& child = SceneObject::Create("child", &parent);
    child.AddComponent<Recorder>(log, "c");
    Strings hooked;
    // Does not keep the child alive, so it can show afterwards that the memory really went.
    Weak<SceneObject> weakChild(child);
    {
        // The hook lives only in this inner block, since it writes to a local of the test. It can
        // still read the object's name while the object is being destroyed.
        const auto hook = SceneObject::Destroyed.Add([&](SceneObject& o) { hooked.push_back(o.GetName()); });
        log.clear();
        parent.Destroy();
    }
    EXPECT_EQ(hooked, (Strings{"parent", "child"}));
    // The tear-down goes from the parent to the child, and each component gets OnDisable directly
    // followed by OnDestroy.
    EXPECT_EQ(log, (Strings{"p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(weakChild.GetAllocated(), nullptr); // freed
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 0u);
}

TEST_F(SceneObjectTest, DestroyDuringUpdateIsDeferredToTheEndOfThePhase) {
    SceneObject& a = SceneObject::Create("a");
    SceneObject& b = SceneObject::Create("b");
    Recorder& first = a.AddComponent<Recorder>(log, "a");
    Recorder& second = b.AddComponent<Recorder>(log, "b");
    Weak<Recorder> weakSecond(second);
    // Gets Start out of the way, so the next frame's log holds only updates and the tear-down.
    Step();
    log.clear();
    // a destroys itself and b from its Update: neither updates again, nothing is freed mid-loop.
    first.onUpdate = [&](Recorder& self) {
        self.GameObject().Destroy();
        b.Destroy();
        EXPECT_TRUE(self.IsDestroyed());
        // Between marking and freeing, the two accessors differ: GetAllocated still finds the
        // memory, while Get already treats the component as gone.
        EXPECT_NE(weakSecond.GetAllocated(), nullptr);
        EXPECT_EQ(weakSecond.Get(), nullptr);
    };
    Step();
    // b was due to update after a in this same phase but is skipped, and neither reaches
    // LateUpdate. The tear-downs follow in the order of the Destroy calls.
    EXPECT_EQ(log, (Strings{"a.Update", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"}));
    EXPECT_EQ(weakSecond.GetAllocated(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Recorder>().empty());
}

TEST_F(SceneObjectTest, ComponentsAddedDuringUpdateStartNextFrame) {
    SceneObject& object = SceneObject::Create("object");
    Recorder& spawner = object.AddComponent<Recorder>(log, "s");
    spawner.onUpdate = [&](Recorder& self) {
        // The count already includes the current update, so this spawns once, in the first frame.
        if (self.updates == 1)
            SceneObject::Create("spawned").AddComponent<Recorder>(log, "n");
    };
    Step();
    // The new component wakes inside the spawner's Update, yet gets no Start, Update or LateUpdate
    // in that frame, not even though LateUpdate is still to come.
    EXPECT_EQ(log, (Strings{"s.Awake", "s.OnEnable", "s.Start", "s.Update", "n.Awake", "n.OnEnable", "s.LateUpdate"}));
    log.clear();
    Step();
    EXPECT_EQ(log, (Strings{"n.Start", "s.Update", "n.Update", "s.LateUpdate", "n.LateUpdate"}));
}

TEST_F(SceneObjectTest, DestroyFromAwakeAndFromOnDestroyIsSafe) {
    SceneObject& other = SceneObject::Create("other");
    other.AddComponent<Recorder>(log, "o");
    SceneObject& object = SceneObject::Create("object");
    Recorder& self = object.AddComponent<Recorder>(log, "s");
    // Starts a second destruction while the first is under way; both are complete when the outer
    // Destroy returns.
    self.onDestroy = [&](Recorder&) { other.Destroy(); };
    log.clear();
    object.Destroy();
    EXPECT_EQ(log, (Strings{"s.OnDisable", "s.OnDestroy", "o.OnDisable", "o.OnDestroy"}));

    SceneObject& selfDestroying = SceneObject::Create("selfDestroying");
    // Removes its own object while being added: the caller still gets a valid reference.
    struct DestroysOwnObject : Component {
        void Awake() override { GameObject().Destroy(); }
    };
    // Awake runs inside AddComponent and marks the object as destroyed, but the memory must last
    // at least until the flush below, so the reference is read before it.
    DestroysOwnObject& gone = selfDestroying.AddComponent<DestroysOwnObject>();
    EXPECT_TRUE(gone.IsDestroyed());
    SceneManager::FlushDestroyed();
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 0u);
}

TEST_F(SceneObjectTest, DestroyingOneComponentKeepsItsObject) {
    SceneObject& object = SceneObject::Create("object");
    Recorder& recorder = object.AddComponent<Recorder>(log, "r");
    object.AddComponent<NeedsField>();
    log.clear();
    Destroy(recorder);
    EXPECT_EQ(log, (Strings{"r.OnDisable", "r.OnDestroy"}));
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    // Only the NeedsField is left.
    EXPECT_EQ(object.Components().size(), 1u);
    EXPECT_FALSE(object.IsDestroyed());
}

TEST_F(SceneObjectTest, CallerErrorsThrow) {
    SceneObject& object = SceneObject::Create("object");
    EXPECT_THROW(object.GetChild(0), std::out_of_range);
    EXPECT_THROW(object.RequireComponent<Recorder>(), std::logic_error);
    Recorder& recorder = object.AddComponent<Recorder>(log, "r");
    // Inside an update the destroyed object still exists in memory, so these calls reach it and
    // must be refused: it may gain neither components nor children while it waits for its
    // tear-down.
    recorder.onUpdate = [&](Recorder&) {
        object.Destroy();
        EXPECT_THROW(object.AddComponent<NeedsField>(), std::logic_error);
        EXPECT_THROW(SceneObject::Create("orphan", &object), std::invalid_argument);
    };
    Step();
    // The step has removed the object, and the refused "orphan" did not end up as a root instead.
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootObjects().empty());
}

TEST_F(SceneObjectTest, SiblingOrderCanBeChanged) {
    SceneObject& parent = SceneObject::Create("parent");
    for (const char* name : {"a", "b", "c", "d"})
        SceneObject::Create(name, &parent);
    // Joins the children's names in sibling order, so that each expected order is one short
    // string.
    auto order = [&] {
        std::string names;
        for (std::size_t i = 0; i < parent.GetChildCount(); ++i)
            names += parent.GetChild(i).GetName();
        return names;
    };
    SceneObject& b = *parent.FindChild("b");
    EXPECT_EQ(b.GetSiblingIndex(), 1u);
    b.SetAsLastSibling();
    EXPECT_EQ(order(), "acdb");
    b.SetAsFirstSibling();
    EXPECT_EQ(order(), "bacd");
    // The index is the place after the move: taking b out of "bacd" leaves "acd", and putting it
    // in at 2 gives "acbd".
    b.SetSiblingIndex(2);
    EXPECT_EQ(order(), "acbd");
    // An index past the end is not an error but means the last place.
    b.SetSiblingIndex(99);
    EXPECT_EQ(order(), "acdb");
}

TEST_F(SceneObjectTest, DelayedDestroyHappensInTheFirstFrameAtOrAfterTheDelay) {
    SceneObject& object = SceneObject::Create("object");
    object.AddComponent<Recorder>(log, "r");
    object.Destroy(0.3f);
    // Two frames reach 0.2 s, short of the 0.3 s delay; the third frame, below, is the first to
    // reach it.
    Run(2, 0.1f);
    EXPECT_FALSE(object.IsDestroyed());
    log.clear();
    Step(0.1f);
    EXPECT_EQ(log, (Strings{"r.OnDisable", "r.OnDestroy"})); // before that frame's updates
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootObjects().empty());
}

TEST_F(SceneObjectTest, AFailingTemplateBuildLeavesNothingBehindAndRethrows) {
    Template broken("Broken", [&](SceneObject& root) {
        root.AddComponent<Recorder>(log, "half");
        throw std::runtime_error("bad template");
    });
    EXPECT_THROW(Instantiate(broken), std::runtime_error);
    // The recorder was added but had not been woken when the build failed, so it gets no OnDisable
    // or OnDestroy either.
    EXPECT_TRUE(log.empty());
    SceneManager::FlushDestroyed();
    EXPECT_TRUE(SceneManager::GetActiveScene().GetRootObjects().empty());
    EXPECT_EQ(SceneManager::GetActiveScene().GetRootCount(), 0u);
    // Later builds wake their components as usual.
    SceneObject::Create("ok").AddComponent<Recorder>(log, "ok");
    // Were waking still held back after the failed build, this log would be empty.
    EXPECT_EQ(log, (Strings{"ok.Awake", "ok.OnEnable"}));
}

namespace {
// Hears a list for its whole life.
class Listener : public Component {
public:
    // Keeps references to the list and the counter, so both must outlive the component.
    Listener(CallbackList<>& list, int& heard) : list(list), heard(heard) {}

protected:
    // The callback captures this, so the connection must not outlast the component; KeepConnection
    // ties it to the component's tear-down.
    void Awake() override { KeepConnection(list.Add([this] { ++heard; })); }

private:
    CallbackList<>& list;
    int& heard;
};

// Calls the list while it is torn down.
class CallsOnDestroy : public Component {
public:
    explicit CallsOnDestroy(CallbackList<>& list) : list(list) {}

protected:
    void OnDestroy() override { list.Dispatch(); }

private:
    CallbackList<>& list;
};
} // namespace

// A component's kept callbacks go at its tear-down, not when its memory is freed later: a
// child torn down after it calls the list, and the parent's component no longer hears it.
TEST_F(SceneObjectTest, KeptConnectionsGoWhenTheComponentIsTornDown) {
    CallbackList<> list;
    int heard = 0;
    SceneObject& parent = SceneObject::Create("parent");
    parent.AddComponent<Listener>(list, heard);
    // Sits below the listener's object because parents are torn down first: by the time this one
    // calls the list, the listener has been torn down.
    SceneObject::Create("child", &parent).AddComponent<CallsOnDestroy>(list);
    // Proves that the listener is connected; otherwise the unchanged count after the destruction
    // would show nothing.
    list.Dispatch();
    EXPECT_EQ(heard, 1);
    parent.Destroy();
    // The child called the list during the destruction, so a connection kept until the memory was
    // freed would have made this 2.
    EXPECT_EQ(heard, 1);
    EXPECT_TRUE(list.Empty());
}

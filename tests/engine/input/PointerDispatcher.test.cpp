/*
 * Feeds a pointer dispatcher with down, move and up events at pixel positions and compares the
 * notifications that scene objects receive. A position goes through PixelCamera to the physics hit
 * tester, which finds the colliders there; the dispatcher then notifies handlers on the hit object
 * or its ancestors. The handlers append to one log shared by the fixture, so a comparison checks
 * the order across objects as well as the content. The scene is reset around each test, which
 * keeps leftover colliders from catching later presses.
 */
#include "engine/input/PointerDispatcher.h"

#include "engine/input/PhysicsHitTester.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace Loom {
namespace {

// Writes "<object>:<notification>" for everything it hears.
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    // Only the log's address is kept, so the log has to outlive the component.
    explicit Probe(std::vector<std::string>& log) : log(&log) {}
    // Optional hook, run after the entry is logged; tests use it to destroy the object from inside
    // its own notification.
    std::function<void(const std::string&)> onEvent;
    // Copy of the latest event data, overwritten by each notification, so after a gesture it shows
    // what the final one carried.
    PointerEventData last;

    void OnPointerDown(const PointerEventData& d) override { Write("down", d); }
    void OnPointerUp(const PointerEventData& d) override { Write("up", d); }
    void OnPointerClick(const PointerEventData& d) override { Write("click", d); }
    void OnBeginDrag(const PointerEventData& d) override { Write("begin", d); }
    void OnDrag(const PointerEventData& d) override { Write("drag", d); }
    void OnEndDrag(const PointerEventData& d) override { Write("end", d); }

private:
    // The hook comes last because it may destroy this probe's object: by then the data and the log
    // entry are written, and no member is used after it returns.
    void Write(const std::string& what, const PointerEventData& d) {
        last = d;
        log->push_back(GameObject().GetName() + ":" + what);
        if (onEvent)
            onEvent(what);
    }
    std::vector<std::string>* log;
};

// Hears only presses.
class PressOnly : public Component, public IPointerDownHandler {
public:
    explicit PressOnly(std::vector<std::string>& log) : log(&log) {}
    void OnPointerDown(const PointerEventData&) override { log->push_back(GameObject().GetName() + ":press"); }

private:
    std::vector<std::string>* log;
};

// One world unit is 100 pixels; pixel (100, 100) is world (1, -1).
struct PixelCamera : IScreenToWorld {
    Vector2 ScreenToWorld(Vector2 px) const override { return {px.x / 100.0f, -px.y / 100.0f}; }
};

class PointerDispatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneManager::Reset();
        // Registered without a priority; the overlay test relies on 10 ranking above that default.
        dispatcher.AddHitTester(world);
    }
    void TearDown() override { SceneManager::Reset(); }

    // A unit box centred on the pixel, with a probe.
    Probe& Target(const std::string& name, Vector2 px, float z = 0.0f, SceneObject* parent = nullptr) {
        SceneObject& object = SceneObject::Create(name, parent);
        // Reverses PixelCamera's mapping: pixel (300, 100) becomes world (3, -1), and the unit box
        // around it covers pixels 250 to 350 across.
        object.GetTransform().SetPosition({px.x / 100.0f, -px.y / 100.0f, z});
        object.AddComponent<BoxCollider2D>();
        return object.AddComponent<Probe>(log);
    }
    void Down(Vector2 px, int id = 0) { dispatcher.Dispatch({PointerEvent::Kind::Down, px, id}); }
    void Move(Vector2 px, int id = 0) { dispatcher.Dispatch({PointerEvent::Kind::Move, px, id}); }
    void Up(Vector2 px, int id = 0) { dispatcher.Dispatch({PointerEvent::Kind::Up, px, id}); }

    using Log = std::vector<std::string>;
    Log log;
    PixelCamera camera;
    // Takes the camera in its initialiser, so camera has to stay declared above it: members are
    // initialised in declaration order.
    PhysicsHitTester world{camera};
    PointerDispatcher dispatcher;
};

TEST_F(PointerDispatcherTest, PressAndReleaseInPlaceIsAClickOnTheTopmostObject) {
    Target("below", {100, 100}, 0.0f);
    Probe& top = Target("top", {100, 100}, 1.0f);
    Down({100, 100});
    // About 4.5 pixels from the press, which is below the default drag threshold and still over
    // the same box, so it counts as a click.
    Up({104, 98});
    EXPECT_EQ(log, (Log{"top:down", "top:up", "top:click"}));
    EXPECT_EQ(top.last.position, (Vector2{104, 98}));
    EXPECT_EQ(top.last.pressPosition, (Vector2{100, 100}));
    EXPECT_FALSE(dispatcher.IsPressed(0));
}

TEST_F(PointerDispatcherTest, ADragBeginsOnlyOnceThePointerIsThresholdPixelsFromWhereItWentDown) {
    struct Case {
        int threshold;
        std::vector<Vector2> moves;
        Log expected;
    };
    // The straight distance from the press point decides, and reaching the threshold is enough:
    // (100, 109.9) is 9.9 away and stays a press, (110, 100) is exactly 10 and begins a drag. In
    // the third case (106, 106) is about 8.5 away and (107, 108) about 10.6, so the drag begins at
    // the second move.
    const Case cases[] = {
        // Short wiggles around the press point stay a press, however long the path.
        {10, {{106, 100}, {94, 100}, {100, 109.9f}}, {"a:down", "a:up", "a:click"}},
        {10, {{106, 100}, {110, 100}}, {"a:down", "a:begin", "a:drag", "a:up", "a:end"}},
        {10, {{106, 106}, {107, 108}, {112, 100}}, {"a:down", "a:begin", "a:drag", "a:drag", "a:up", "a:end"}},
        {0, {{100.5f, 100}}, {"a:down", "a:begin", "a:drag", "a:up", "a:end"}},
    };
    for (const Case& c : cases) {
        // Scene and log start afresh for each case, but the dispatcher is carried over, so each
        // gesture has to be finished by its Up.
        SceneManager::Reset();
        log.clear();
        Target("a", {100, 100});
        dispatcher.dragThreshold = c.threshold;
        Down({100, 100});
        for (Vector2 move : c.moves)
            Move(move);
        Up(c.moves.back());
        EXPECT_EQ(log, c.expected) << "threshold " << c.threshold << ", " << c.moves.size() << " moves";
    }
}

TEST_F(PointerDispatcherTest, DragStepsCarryPositionsAndTheDragEndsWhereverThePointerIsReleased) {
    Probe& a = Target("a", {100, 100});
    Target("b", {300, 100});
    Down({100, 100});
    Move({120, 100});
    EXPECT_TRUE(dispatcher.IsDragging(0));
    Move({300, 100}); // over b: the drag stays with a
    // The delta counts from the previous event, 300 - 120 = 180, not from the press, which would
    // give 200.
    EXPECT_EQ(a.last.delta, (Vector2{180, 0}));
    EXPECT_TRUE(a.last.dragging);
    Up({300, 100});
    // The up comes before the end of the drag, and a gesture that became a drag yields no click.
    EXPECT_EQ(log, (Log{"a:down", "a:begin", "a:drag", "a:drag", "a:up", "a:end"}));
    EXPECT_EQ(a.last.position, (Vector2{300, 100}));
}

TEST_F(PointerDispatcherTest, ReleasingOverAnotherObjectIsNoClick) {
    Target("a", {100, 100});
    Target("b", {300, 100});
    // Keeps the 200 pixel move from turning into a drag, so the missing click can only come from
    // releasing over b.
    dispatcher.dragThreshold = 1000;
    Down({100, 100});
    Move({300, 100});
    Up({300, 100});
    EXPECT_EQ(log, (Log{"a:down", "a:up"}));
}

TEST_F(PointerDispatcherTest, NotificationsGoToTheNearestObjectUpTheHierarchyThatHandlesThem) {
    SceneObject& parent = SceneObject::Create("parent");
    parent.AddComponent<Probe>(log);
    SceneObject& child = SceneObject::Create("child", &parent);
    child.GetTransform().SetPosition({1.0f, -1.0f, 0.0f});
    child.AddComponent<BoxCollider2D>();
    // The child takes the press, so the parent's own down handler is passed over. What the child
    // does not handle climbs to the parent's probe.
    child.AddComponent<PressOnly>(log);
    Down({100, 100});
    Move({150, 100});
    Up({150, 100});
    EXPECT_EQ(log, (Log{"child:press", "parent:begin", "parent:drag", "parent:up", "parent:end"}));
    // The pressed object stays the child even in notifications that the parent receives.
    EXPECT_EQ(parent.GetComponent<Probe>()->last.pressedObject, &child);
}

TEST_F(PointerDispatcherTest, PressesOnNothingOrOnDisabledHandlersAreDropped) {
    Probe& disabled = Target("disabled", {300, 100});
    // Only the probe is disabled. Its collider stays enabled, so the press at (300, 100) does meet
    // the object but finds no enabled handler.
    disabled.SetEnabled(false);
    Down({500, 500});
    Move({600, 600});
    Up({600, 600});
    Down({300, 100});
    Up({300, 100});
    EXPECT_TRUE(log.empty());
}

TEST_F(PointerDispatcherTest, HandlersMayDestroyTheirObjectsMidGesture) {
    Probe& a = Target("a", {100, 100});
    a.onEvent = [&](const std::string& what) {
        if (what == "begin")
            a.GameObject().Destroy();
    };
    Down({100, 100});
    Move({150, 100});
    Move({200, 100});
    Up({200, 100});
    // The drag that normally follows the begin within the same Move is missing too, as are the
    // later drag, up and end.
    EXPECT_EQ(log, (Log{"a:down", "a:begin"}));

    log.clear();
    Probe& b = Target("b", {100, 100});
    b.onEvent = [&](const std::string& what) {
        if (what == "up")
            b.GameObject().Destroy();
    };
    Down({100, 100});
    Up({100, 100});
    // The click due after the up is dropped because its object is gone.
    EXPECT_EQ(log, (Log{"b:down", "b:up"}));
}

TEST_F(PointerDispatcherTest, PointersAreTrackedApartAndALostReleaseIsMadeUp) {
    Target("a", {100, 100});
    Target("b", {300, 100});
    Down({100, 100}, 1);
    Down({300, 100}, 2);
    Up({300, 100}, 2);
    // A second Down for a pointer that is still held first completes the old press, which gives
    // a:up and a:click ahead of the new a:down. ReleaseAll completes the remaining press in the
    // same way.
    Down({100, 100}, 1); // pointer 1 never reported its release
    dispatcher.ReleaseAll();
    EXPECT_EQ(log, (Log{"a:down", "b:down", "b:up", "b:click", "a:up", "a:click", "a:down", "a:up", "a:click"}));
}

TEST_F(PointerDispatcherTest, HitTestersWithHigherPriorityAreAskedFirst) {
    struct Overlay : IPointerHitTester {
        SceneObject* object = nullptr;
        // Reports nothing while object is null, so the same tester first lets presses through to
        // the board and later covers it.
        void HitTest(Vector2, std::vector<SceneObject*>& hits) override {
            if (object)
                hits.push_back(object);
        }
    } overlay;
    Target("board", {100, 100}, 5.0f);
    // The panel has no collider, so only the overlay can report it.
    SceneObject& panel = SceneObject::Create("panel");
    panel.AddComponent<Probe>(log);
    dispatcher.AddHitTester(overlay, 10);
    Down({100, 100});
    Up({100, 100});
    overlay.object = &panel; // the overlay now covers the board
    Down({100, 100});
    Up({100, 100});
    // With the tester removed, the pixel resolves to the board again although overlay.object is
    // still set.
    dispatcher.RemoveHitTester(overlay);
    EXPECT_EQ(log, (Log{"board:down", "board:up", "board:click", "panel:down", "panel:up", "panel:click"}));
    EXPECT_EQ(dispatcher.HitTest({100, 100})->GetName(), "board");
}

} // namespace
} // namespace Loom

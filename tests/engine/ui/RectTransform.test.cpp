/*
 * Checks the path from anchors to the screen: the placement arithmetic alone, then the canvas
 * scale, nested screen rectangles, the caching of layout, and finally pointer hits. Canvas
 * coordinates run upwards from the lower left and screen coordinates downwards from the upper
 * left, so expected values flip y. Drawing and hit testing both work from the same layout, which
 * is recomputed only after a change. Hit tests go through the fixture's dispatcher, which asks the
 * canvas's raycaster, and an empty name means nothing was hit.
 */
#include "UiFixture.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"

using namespace Loom;
using Loom::Testing::UiFixture;

namespace {

// Compute needs no scene or canvas, so each case feeds it plain numbers. The results compare
// exactly, because every input is a value that floats hold without rounding.
TEST(RectTransformMaths, AnchorsPivotPositionAndSizeDelta) {
    // The parent is 200 x 100 with its pivot at its centre: its rectangle runs from (-100, -50).
    const Rect parent{-100, -50, 200, 100};
    struct Case {
        const char* what;
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        // Measured from the element's own pivot, not from the parent: with the pivot at the top
        // left, a 40 x 20 element runs from (0, -20) to (40, 0).
        Rect rect;
        // The anchor point matching the pivot, plus the position. For the pinned case the parent's
        // top-left corner (-100, 50) moved by (10, -5) gives (-90, 45).
        Vector2 pivotInParent;
    };
    // Size is the anchored span of the parent plus sizeDelta. A full stretch with -20 gives 200 -
    // 20 = 180 by 100 - 20 = 80, and anchors that coincide leave sizeDelta alone as the size.
    const Case cases[] = {
        {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {40, 20}, {-20, -10, 40, 20}, {0, 0}},
        {"pinned top-left, pivot top-left, moved", {0, 1}, {0, 1}, {0, 1}, {10, -5}, {40, 20}, {0, -20, 40, 20},
         {-90, 45}},
        {"stretched over the parent", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}, {-100, -50, 200, 100}, {0, 0}},
        {"stretched with a 10-unit margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {-20, -20}, {-90, -40, 180, 80}, {0, 0}},
        {"stretched across, pinned to the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 8}, {0, 30}, {-100, 0, 200, 30},
         {0, -42}},
        {"right half, pivot at its right edge", {0.5f, 0}, {1, 1}, {1, 0.5f}, {-4, 0}, {}, {-100, -50, 100, 100},
         {96, 0}},
    };
    for (const Case& c : cases) {
        const auto placement = RectTransform::Compute(parent, c.anchorMin, c.anchorMax, c.pivot, c.position, c.sizeDelta);
        EXPECT_EQ(placement.rect, c.rect) << c.what;
        EXPECT_EQ(placement.pivotInParent, c.pivotInParent) << c.what;
    }
}

// The width ratio is width / 540 and the height ratio height / 960; match 0 takes the first and
// match 1 the second.
TEST_F(UiFixture, CanvasScalesFromTheReferenceByWidthHeightOrBetween) {
    struct Case {
        int width, height;
        float match;
        float scale;
    };
    // Halfway is the geometric mean, not the average: ratios 2 and 1 give √2 rather than 1.5, and
    // 0.5 and 2 cancel out to 1.
    const Case cases[] = {
        {540, 960, 0.0f, 1.0f}, {1080, 1920, 0.0f, 2.0f}, {1080, 960, 0.0f, 2.0f},
        {1080, 960, 1.0f, 1.0f}, {1080, 960, 0.5f, 1.41421356f}, {270, 1920, 0.5f, 1.0f},
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.width, c.height);
        canvas->SetMatchWidthOrHeight(c.match);
        canvas->SetExpand(false);
        EXPECT_NEAR(canvas->GetScaleFactor(), c.scale, 1e-5f) << c.width << "x" << c.height << " match " << c.match;
        // The root's rectangle is in canvas units, so the scale divides out: 1080 x 960 pixels at
        // scale 2 are 540 x 480 units.
        const Rect r = root->GetComponent<RectTransform>()->GetRect();
        EXPECT_NEAR(r.width, c.width / c.scale, 1e-3f);
        EXPECT_NEAR(r.height, c.height / c.scale, 1e-3f);
    }
    // Expand keeps the whole reference in view: a wide screen scales by its height, a narrow one by its width.
    canvas->SetExpand(true);
    // The smaller ratio wins in both cases: 1 out of 2 and 1 here, then 0.5 out of 0.5 and 2.
    Screen::SetSize(1080, 960);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1.0f);
    Screen::SetSize(270, 1920);
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 0.5f);
}

TEST_F(UiFixture, ScreenRectsFollowParentsScalesAndTheSafeArea) {
    Screen::SetSize(1080, 1920); // two pixels per unit
    SceneObject& panel = Box("Panel", {270, 480, 200, 100});
    // Its centre sits on the panel's corner, at screen (340, 1060), so half of it hangs out on
    // each side: x 290..390, y 1040..1080.
    SceneObject& child = Box("Child", {0, 0, 50, 20}, &panel); // lower-left corner of the panel
    EXPECT_EQ(panel.GetComponent<RectTransform>()->GetScreenRect(), (Rect{340, 860, 400, 200}));
    EXPECT_EQ(child.GetComponent<RectTransform>()->GetScreenRect(), (Rect{290, 1040, 100, 40}));

    // The panel's centre (540, 960) stays put while its lower-left corner moves to (440, 1010),
    // taking the child's centre with it. The child's screen scale becomes 2 × 0.5 = 1.
    panel.GetTransform().SetLocalScale(0.5f); // about the panel's pivot, children included
    EXPECT_EQ(panel.GetComponent<RectTransform>()->GetScreenRect(), (Rect{440, 910, 200, 100}));
    EXPECT_EQ(child.GetComponent<RectTransform>()->GetScreenRect(), (Rect{415, 1000, 50, 20}));
    EXPECT_FLOAT_EQ(child.GetComponent<RectTransform>()->GetScreenScale(), 1.0f);

    // A notch: the canvas keeps to the safe area when asked to.
    panel.GetTransform().SetLocalScale(1.0f);
    Screen::SetSafeAreaOverride(Rect{0, 100, 1080, 1720});
    canvas->SetFitSafeArea(true);
    EXPECT_EQ(canvas->GetScreenArea(), (Rect{0, 100, 1080, 1720}));
    // Anchored to the middle of the top edge, it starts at y 100, where the safe area does, and
    // not at the screen's top.
    auto& top = SceneObject::Create("Top", root).AddComponent<RectTransform>();
    top.Place({0.5f, 1}, {100, 40});
    EXPECT_EQ(top.GetScreenRect(), (Rect{440, 100, 200, 80}));
    // The canvas origin moves with the safe area: its bottom edge is at screen y 100 + 1720 =
    // 1820, which is now canvas y 0.
    EXPECT_EQ(canvas->ScreenToCanvas({540, 1820}), (Vector2{270, 0}));
}

TEST_F(UiFixture, LayoutRunsOnlyAfterAChange) {
    SceneObject& a = Box("A", {100, 100, 50, 50});
    SceneObject& b = Box("B", {200, 100, 50, 50});
    canvas->BuildMesh(device);
    // The first build has settled the layout. The counter is static, so the test compares
    // differences and not absolute values.
    const auto passes = Canvas::LayoutPassCount();
    for (int frame = 0; frame < 5; ++frame) {
        canvas->BuildMesh(device);
        // Hit testing needs the layout as well, so it is mixed in to show that it does not force a
        // pass either.
        Hit({100, 860});
    }
    EXPECT_EQ(Canvas::LayoutPassCount(), passes) << "an unchanged interface is not laid out again";

    // Builds twice after one change and expects exactly one pass. No pass would mean the change
    // went unnoticed; two would mean the canvas stayed dirty after laying out.
    const auto changes = [&](const char* what, auto change) {
        const auto before = Canvas::LayoutPassCount();
        change();
        canvas->BuildMesh(device);
        canvas->BuildMesh(device);
        EXPECT_EQ(Canvas::LayoutPassCount(), before + 1) << what;
    };
    changes("anchored position", [&] { a.GetComponent<RectTransform>()->SetAnchoredPosition({120, 100}); });
    changes("object deactivated", [&] { b.SetActive(false); });
    changes("object activated", [&] { b.SetActive(true); });
    // B was created after A, so this really changes the order.
    changes("sibling order", [&] { b.SetAsFirstSibling(); });
    changes("transform scale", [&] { a.GetTransform().SetLocalScale(1.1f); });
    changes("screen size", [&] { Screen::SetSize(600, 960); });
    changes("element added", [&] { Box("C", {10, 10, 5, 5}); });
    const auto before = Canvas::LayoutPassCount();
    a.GetComponent<Image>()->SetColor(Color::Black());
    canvas->BuildMesh(device);
    EXPECT_EQ(Canvas::LayoutPassCount(), before) << "a colour needs no layout";
}

TEST_F(UiFixture, DestroyedElementsLeaveTheLayoutBeforeTheNextDrawOrHit) {
    SceneObject& panel = Box("Panel", {100, 860, 100, 100});
    Box("Child", {50, 50, 20, 20}, &panel);
    Box("Other", {300, 860, 100, 100});
    canvas->BuildMesh(device);
    EXPECT_EQ(HitName({100, 100}), "Child");
    panel.GetTransform().SetLocalScale(0.9f); // a scale change waits to be noticed too
    panel.Destroy();
    // No build comes between Destroy and this query, so the hit test itself has to drop the panel
    // and its child.
    EXPECT_EQ(HitName({100, 100}), "");
    canvas->BuildMesh(device);
    EXPECT_EQ(canvas->Mesh().QuadCount(), 1u) << "only Other is drawn";
    EXPECT_EQ(HitName({300, 100}), "Other");
}

// On screen Back covers x 0..200, Front x 100..200 and FrontChild x 140..160, all centred on y
// 100, so moving the pointer along that line picks out each layer.
TEST_F(UiFixture, HitsTopmostFirstThroughSiblingOrderGroupsAndMasks) {
    // Screen y is down: an element centred at canvas y 860 is at screen y 100.
    Box("Back", {100, 860, 200, 200});
    SceneObject& front = Box("Front", {150, 860, 100, 100});
    SceneObject& frontChild = Box("FrontChild", {50, 50, 20, 20}, &front);
    EXPECT_EQ(HitName({150, 100}), "FrontChild") << "children above their parent";
    EXPECT_EQ(HitName({120, 100}), "Front") << "later siblings above earlier ones";
    EXPECT_EQ(HitName({30, 100}), "Back");
    EXPECT_EQ(HitName({300, 100}), "") << "outside everything";

    std::vector<SceneObject*> hits;
    // Asks the raycaster directly, because the fixture's Hit returns just one object.
    raycaster->HitTest({150, 100}, hits);
    ASSERT_EQ(hits.size(), 3u) << "every element under the pointer, topmost first";
    EXPECT_EQ(hits[0]->GetName(), "FrontChild");
    EXPECT_EQ(hits[1]->GetName(), "Front");
    EXPECT_EQ(hits[2]->GetName(), "Back");

    front.SetAsFirstSibling();
    EXPECT_EQ(HitName({120, 100}), "Back") << "moved below its sibling";
    front.SetAsLastSibling();

    // Rectangle edges: the left and top edges belong to the element, the right and bottom do not.
    EXPECT_EQ(HitName({100, 100}), "Front");
    EXPECT_EQ(HitName({99.99f, 100}), "Back");
    EXPECT_EQ(HitName({199.99f, 100}), "Front");
    // Back ends at x 200 as well, so neither of them takes this point.
    EXPECT_EQ(HitName({200, 100}), "");

    auto& group = front.AddComponent<CanvasGroup>();
    group.blocksPointer = false;
    EXPECT_EQ(HitName({150, 100}), "Back") << "a group that lets pointers through hides its whole subtree";
    group.blocksPointer = true;
    group.interactable = false;
    EXPECT_EQ(HitName({150, 100}), "FrontChild") << "a non-interactable group still catches pointers";
    // The child has no group of its own; the answer comes from the group on its parent.
    EXPECT_FALSE(CanvasGroup::IsInteractable(frontChild));

    frontChild.GetComponent<Image>()->raycastTarget = false;
    EXPECT_EQ(HitName({150, 100}), "Front") << "graphics that are no raycast targets are skipped";
    frontChild.GetComponent<Image>()->raycastTarget = true;

    // A mask on Front clips its child: move the child half out of Front, to the right.
    front.AddComponent<RectMask>();
    // The child's centre now lies on Front's right edge, x 200. Back ends there too, so a point
    // beyond it can hit only the unclipped child.
    frontChild.GetComponent<RectTransform>()->SetAnchoredPosition({100, 50}); // screen x 190..210
    EXPECT_EQ(HitName({195, 100}), "FrontChild");
    EXPECT_EQ(HitName({205, 100}), "") << "the part of the child outside the mask is not hit";

}

TEST_F(UiFixture, InterfaceAboveTheBoardAndDisabledRaycasterLetsItThrough) {
    // Reports its object wherever the pointer is, so any point the interface leaves free falls to
    // it.
    struct Board final : IPointerHitTester {
        SceneObject* object;
        explicit Board(SceneObject& o) : object(&o) {}
        void HitTest(Vector2, std::vector<SceneObject*>& hits) override { hits.push_back(object); }
    };
    SceneObject& tile = SceneObject::Create("Tile");
    Board board(tile);
    dispatcher.AddHitTester(board, 0);
    Box("Button", {100, 860, 100, 100});
    EXPECT_EQ(HitName({100, 100}), "Button");
    EXPECT_EQ(HitName({300, 100}), "Tile") << "the board gets what the interface does not take";
    raycaster->SetEnabled(false);
    EXPECT_EQ(HitName({100, 100}), "Tile");
    // The board is a local and the dispatcher a fixture member that outlives it, so it is taken
    // out before it goes out of scope.
    dispatcher.RemoveHitTester(board);
}

} // namespace

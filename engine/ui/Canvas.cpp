/*
 * Lays out a tree of interface rectangles for the current screen and turns it into one mesh.
 * Setters and hierarchy changes only mark the layout dirty; the next query or draw runs the pass.
 * LayoutElement flattens the tree depth first into a list in which parents precede children and
 * each subtree is one contiguous range. BuildMesh walks that list once, carrying opacity, clipping
 * and rotation down the ranges. Element and graphic pointers are those of the latest pass, so
 * reads of the list go through Refresh first.
 */
#include "engine/ui/Canvas.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

namespace Loom {
namespace {

// Shared by all canvases, so it counts passes across the whole program.
std::uint64_t layoutPasses = 0;

// A function-local static exists from its first use, so a canvas can register whatever the order
// of static initialisation.
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// Visits matches in component order. The dynamic_cast lets T be an interface such as
// ILayoutSelfController as well as a component class.
template <typename T> void ForEachActive(const SceneObject& object, auto visit) {
    for (const auto& component : object.Components())
        if (component->IsActiveAndEnabled())
            if (auto* typed = dynamic_cast<T*>(component.get()))
                visit(*typed);
}

template <typename T> bool HasActive(const SceneObject& object) {
    bool found = false;
    ForEachActive<T>(object, [&](T&) { found = true; });
    return found;
}

} // namespace

Canvas::Canvas() {
    // An interface element moved in the hierarchy (another parent, another sibling place) changes the
    // layout of the canvas it left and of the one it joined: every canvas lays out again.
    static const Connection watch = SceneObject::HierarchyChanged.Add([](SceneObject& object) {
        // Moving objects without a RectTransform leaves the layouts alone.
        if (object.GetComponent<RectTransform>() != nullptr)
            for (Canvas* canvas : Registry())
                canvas->MarkLayoutDirty();
    });
    (void)watch;
    Registry().push_back(this);
}

Canvas::~Canvas() {
    // The hierarchy watcher calls every registered canvas, so a destroyed one must not stay
    // listed.
    std::erase(Registry(), this);
}

// Returns the registry itself, so creating or destroying a canvas while iterating over it
// invalidates the iteration.
const std::vector<Canvas*>& Canvas::All() {
    return Registry();
}

std::uint64_t Canvas::LayoutPassCount() {
    return layoutPasses;
}

// Layout takes this object's RectTransform as the root of the tree, so one is added when absent.
void Canvas::Awake() {
    if (GetComponent<RectTransform>() == nullptr)
        GameObject().AddComponent<RectTransform>();
    layoutDirty = true;
}

void Canvas::OnEnable() {
    layoutDirty = true;
}

void Canvas::SetReferenceResolution(Vector2 value) {
    // The negated tests refuse NaN as well as zero and negatives; Layout divides by both sides.
    if (!(value.x > 0.0f) || !(value.y > 0.0f))
        throw std::invalid_argument("Canvas::SetReferenceResolution: both sides must be positive");
    if (value == referenceResolution)
        return;
    referenceResolution = value;
    layoutDirty = true;
}

void Canvas::SetMatchWidthOrHeight(float value) {
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == match)
        return;
    match = value;
    layoutDirty = true;
}

void Canvas::SetExpand(bool value) {
    if (value == expand)
        return;
    expand = value;
    layoutDirty = true;
}

void Canvas::SetFitSafeArea(bool value) {
    if (value == fitSafeArea)
        return;
    fitSafeArea = value;
    layoutDirty = true;
}

// EnsureLayout compares this snapshot with the one last laid out, so a resize or a new safe area
// causes a pass without anyone marking the canvas dirty.
Canvas::ScreenState Canvas::CurrentScreen() const {
    return {Screen::Width(), Screen::Height(), Screen::SafeArea()};
}

float Canvas::GetScaleFactor() {
    EnsureLayout();
    return scaleFactor;
}

Rect Canvas::GetScreenArea() {
    EnsureLayout();
    return area;
}

Vector2 Canvas::CanvasToScreen(Vector2 p) {
    EnsureLayout();
    // Canvas y grows upwards from the lower edge and screen y downwards, hence the flip. With an
    // area of 1920 by 1080 at the origin and a scale of 2, canvas (100, 50) becomes screen (200,
    // 980), and ScreenToCanvas turns that back.
    return {area.x + p.x * scaleFactor, area.y + area.height - p.y * scaleFactor};
}

Vector2 Canvas::ScreenToCanvas(Vector2 p) {
    EnsureLayout();
    return {(p.x - area.x) / scaleFactor, (area.y + area.height - p.y) / scaleFactor};
}

bool Canvas::ScalesChanged() const {
    // Starts at 1 because element 0 is the root, whose own local scale the layout does not apply.
    for (std::size_t i = 1; i < elements.size(); ++i)
        if (elements[i].rect->GameObject().GetTransform().GetLocalScale() != elements[i].localScale)
            return true;
    return false;
}

void Canvas::EnsureLayout() {
    // Layout controllers read rectangles while the pass runs: they get the values being computed.
    if (inLayout || (!layoutDirty && CurrentScreen() == laidOutFor))
        return;
    inLayout = true;
    try {
        Layout();
    } catch (...) {
        // Left set after a throw, the flag would make every later call return without laying out.
        inLayout = false;
        throw;
    }
    inLayout = false;
    // Cleared after the pass, so marks raised by layout controllers as they change rectangles do
    // not cause another pass.
    layoutDirty = false;
}

// Adds a check of local scales, which EnsureLayout does not make: a query such as GetScaleFactor
// does not notice a changed element scale, while Elements and BuildMesh do.
void Canvas::Refresh() {
    // A dirty canvas lays out anyway; its element list may then name elements that are gone.
    if (!inLayout && !layoutDirty && ScalesChanged())
        layoutDirty = true;
    EnsureLayout();
}

const std::vector<Canvas::Element>& Canvas::Elements() {
    Refresh();
    return elements;
}

Rect Canvas::ScreenRectOf(const Element& element) {
    return element.rect->screenRect;
}

// The range is stored as index and count because the graphics list still grows during the pass.
// The span is good only until the next pass.
std::span<Graphic* const> Canvas::GraphicsOf(const Element& element) const {
    return {graphics.data() + element.firstGraphic, element.graphicCount};
}

void Canvas::Layout() {
    ++layoutPasses;
    laidOutFor = CurrentScreen();
    const Rect screen =
        fitSafeArea ? laidOutFor.safeArea
                    : Rect{0.0f, 0.0f, static_cast<float>(laidOutFor.width), static_cast<float>(laidOutFor.height)};
    area = screen;
    // At least 1 pixel, so that the logarithms stay finite for an empty window. The full screen
    // sets the scale even when the area is the safe area.
    const float width = std::max(1, laidOutFor.width), height = std::max(1, laidOutFor.height);
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    // Blending logarithms makes doubling and halving cancel out. For a 1000 by 1000 reference on a
    // 2000 by 500 screen the logarithms are 1 and -1: a match of 0.5 gives scale 1, 0 follows the
    // width (2), 1 the height (0.5). Expand takes the smaller, 0.5, so the whole reference fits.
    scaleFactor =
        expand ? std::exp2(std::min(logWidth, logHeight)) : std::exp2(logWidth + (logHeight - logWidth) * match);

    elements.clear();
    graphics.clear();
    RectTransform* root = GetComponent<RectTransform>();
    if (root == nullptr)
        return;
    // The canvas's own rectangle: its area in canvas units, lower-left corner at the origin.
    root->rect = {0.0f, 0.0f, area.width / scaleFactor, area.height / scaleFactor};
    root->screenRect = area;
    root->screenScale = scaleFactor;
    LayoutElement(*root, -1, {}, 1.0f, std::nullopt);
}

// Places one element, records it, then recurses into its children. The origin is the pivot's
// position in canvas units and the scale is the product of local scales below the root;
// scaleFactor is applied only for screen values. The root skips placement because Layout has
// already set its rectangle.
void Canvas::LayoutElement(RectTransform& rt, int parent, Vector2 parentOrigin, float parentScale,
                           std::optional<Rect> clip) {
    SceneObject& object = rt.GameObject();
    Vector2 origin;
    float scale = 1.0f;
    if (parent >= 0) {
        // Runs before Compute reads sizeDelta, so a size set here counts in this same pass.
        ForEachActive<ILayoutSelfController>(object, [&](ILayoutSelfController& c) { c.FitSize(rt); });
        const RectTransform& parentRect = *elements[static_cast<std::size_t>(parent)].rect;
        const auto placement = RectTransform::Compute(parentRect.rect, rt.anchorMin, rt.anchorMax, rt.pivot,
                                                      rt.anchoredPosition, rt.sizeDelta);
        rt.rect = placement.rect;
        scale = parentScale * object.GetTransform().GetLocalScale();
        origin = parentOrigin + placement.pivotInParent * parentScale;
        // The rectangle is relative to the pivot, so scaling leaves the pivot in place. From (-50,
        // -10) to (50, 10) at scale 2 with the pivot at (300, 200), it covers x 200 to 400 and y
        // 180 to 220.
        const Vector2 min = origin + rt.rect.Min() * scale, max = origin + rt.rect.Max() * scale;
        // The screen rectangle starts at its top edge, which is max.y because canvas y points up.
        rt.screenRect = {area.x + min.x * scaleFactor, area.y + area.height - max.y * scaleFactor,
                         (max.x - min.x) * scaleFactor, (max.y - min.y) * scaleFactor};
        rt.screenScale = scale * scaleFactor;
    }

    const int index = static_cast<int>(elements.size());
    Element element;
    element.rect = &rt;
    element.parent = parent;
    element.clip = clip;
    element.localScale = rt.laidOutScale = object.GetTransform().GetLocalScale();
    element.group = nullptr;
    // Only the first active group on the object counts.
    ForEachActive<CanvasGroup>(object, [&](CanvasGroup& g) {
        if (element.group == nullptr)
            element.group = &g;
    });
    element.firstGraphic = static_cast<std::uint32_t>(graphics.size());
    ForEachActive<Graphic>(object, [&](Graphic& g) { graphics.push_back(&g); });
    element.graphicCount = static_cast<std::uint32_t>(graphics.size()) - element.firstGraphic;
    // Recorded before the recursion, since children find their parent's rectangle through its
    // index.
    elements.push_back(element);

    // Comes after this element's rectangle is known and before the children are placed from their
    // own settings.
    ForEachActive<ILayoutGroupController>(object, [&](ILayoutGroupController& c) { c.ArrangeChildren(rt); });
    std::optional<Rect> childClip = clip;
    // A mask clips what is below it, not its own element, which keeps the inherited clip. Nested
    // masks narrow to their intersection.
    if (HasActive<RectMask>(object))
        childClip = clip ? clip->Intersection(rt.screenRect) : rt.screenRect;
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        SceneObject& child = object.GetChild(i);
        // Skipping a child leaves out its whole subtree, and so does a missing or disabled
        // RectTransform below.
        if (child.IsDestroyed() || !child.IsActiveSelf())
            continue;
        RectTransform* childRect = child.GetComponent<RectTransform>();
        if (childRect == nullptr || !childRect->IsEnabled())
            continue;
        LayoutElement(*childRect, index, origin, scale, childClip);
    }
    // Written through the index because the recursion may have moved the vector's storage. An
    // element at 3 with two leaf children gets 6, one past its last descendant.
    elements[static_cast<std::size_t>(index)].subtreeEnd = elements.size();
}

void Canvas::BuildMesh(RenderDevice& device) {
    Refresh();
    mesh.Clear();
    // Old values need no clearing: each entry is written before a child reads it, as parents come
    // first.
    alphas.resize(elements.size());
    // Elements turned by their transform's local rotation, innermost last: once an element's subtree
    // is in the mesh, everything it added turns about its pivot (inner turns first, so they compose).
    turning.clear();
    const auto finishTurns = [this](std::size_t before) {
        // Subtrees nest, so the innermost turn is at the back and ends first. A turned element
        // whose subtreeEnd is 5 is finished just before element 5 adds vertices.
        while (!turning.empty() && elements[turning.back().element].subtreeEnd <= before) {
            const Turn turn = turning.back();
            turning.pop_back();
            mesh.RotateVertices(turn.firstVertex, turn.pivot, turn.degrees);
        }
    };
    // A group fading (its alpha changed since it was last drawn) is drawn as one picture at its
    // alpha: everything below it goes into one mesh group at full opacity. Only the outermost fading
    // group does; groups inside it multiply their alpha into their colours as usual.
    std::size_t groupEnd = 0;
    bool inGroup = false;
    // Tells whether the group at i can be drawn as one picture. It compares alpha with drawnAlpha,
    // so it has to run before drawnAlpha is updated.
    const auto fading = [this](std::size_t i, float alpha) {
        const Element& e = elements[i];
        CanvasGroup* group = e.group;
        if (group == nullptr || !group->IsEnabled() || !(alpha > 0.0f && alpha < 1.0f) ||
            group->alpha == group->drawnAlpha)
            return false;
        // A group below that ignores its parents' alpha cannot be faded with the picture.
        for (std::size_t j = i + 1; j < e.subtreeEnd; ++j)
            if (const CanvasGroup* inner = elements[j].group;
                inner != nullptr && inner->IsEnabled() && inner->ignoreParentGroups)
                return false;
        return true;
    };
    for (std::size_t i = 0; i < elements.size(); ++i) {
        finishTurns(i);
        if (inGroup && i >= groupEnd) {
            mesh.EndGroup();
            inGroup = false;
        }
        const Element& e = elements[i];
        if (const float degrees = e.rect->GetTransform().GetLocalRotation(); degrees != 0.0f && i > 0) {
            const Rect& r = e.rect->screenRect;
            const Vector2 pivot = e.rect->GetPivot();
            // The vertex count is taken before the element's own graphics are added, so they turn
            // too. The pivot's y is flipped for the screen: a top of 100, a height of 40 and a
            // pivot of 0.25 give 130.
            turning.push_back(
                {i, mesh.VertexCount(), {r.x + r.width * pivot.x, r.y + r.height * (1.0f - pivot.y)}, degrees});
        }
        float alpha = e.parent >= 0 ? alphas[static_cast<std::size_t>(e.parent)] : 1.0f;
        if (e.group != nullptr && e.group->IsEnabled()) {
            // Under a parent at 0.5, a group at 0.5 yields 0.25, or 0.5 when it ignores its
            // parents.
            alpha = (e.group->ignoreParentGroups ? 1.0f : alpha) * e.group->alpha;
            const bool fades = !inGroup && fading(i, alpha);
            e.group->drawnAlpha = e.group->alpha;
            if (fades) {
                mesh.BeginGroup(reinterpret_cast<std::uintptr_t>(e.group), alpha);
                inGroup = true;
                groupEnd = e.subtreeEnd;
                // The mesh group already carries the opacity; passing it on to the children would
                // apply it twice.
                alpha = 1.0f;
            }
        }
        alphas[i] = alpha;
        if (alpha <= 0.0f) {
            // Nothing below an invisible group shows.
            for (std::size_t j = i + 1; j < e.subtreeEnd; ++j)
                alphas[j] = 0.0f;
            // One less than the end, because the loop's increment follows.
            i = e.subtreeEnd - 1;
            continue;
        }
        if (e.graphicCount == 0)
            continue;
        mesh.SetClip(e.clip);
        GraphicDrawState state{device, e.rect->screenRect, e.rect->screenScale, scaleFactor, alpha};
        // The visible area is given only when no turn is pending: vertices under a turn move
        // later, so their unturned position does not tell what will be on screen.
        if (turning.empty()) {
            const Rect screen{0.0f, 0.0f, static_cast<float>(device.ScreenWidth()),
                              static_cast<float>(device.ScreenHeight())};
            state.visible = e.clip ? e.clip->Intersection(screen) : screen;
        }
        // Checked again because a graphic may have been disabled since the pass that listed it.
        for (Graphic* graphic : GraphicsOf(e))
            if (graphic->IsActiveAndEnabled())
                graphic->Populate(mesh, state);
    }
    // Turns and a group that reach to the end of the list are not closed inside the loop, so both
    // are finished here.
    finishTurns(elements.size());
    if (inGroup)
        mesh.EndGroup();
    mesh.SetClip(std::nullopt);
}

void Canvas::Draw(DrawContext& context) {
    // Flushes what the context has gathered before this canvas submits its own mesh, which keeps
    // the drawing order.
    context.Flush();
    BuildMesh(context.Device());
    mesh.Submit(context.Device());
}

} // namespace Loom

#include "engine/ui/ScrollRect.h"

#include "engine/app/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Loom {
namespace {

// Enabled scroll views, the latest last: the wheel goes to the latest.
std::vector<ScrollRect*>& WheelOrder() {
    static std::vector<ScrollRect*> order;
    return order;
}

// Beyond an end, a drag moves the content less and less: `overflow` units of pointer travel give
// this many units of movement, never more than the view's size.
float RubberBand(float overflow, float viewSize) {
    if (viewSize <= 0.0f)
        return 0.0f;
    // Example: 100 units of overflow in a view of 400 give (1 - 1 / 1.1375) * 400, about 48 units.
    // The result keeps the sign of the overflow.
    return (1.0f - 1.0f / (std::abs(overflow) * 0.55f / viewSize + 1.0f)) * viewSize * (overflow < 0.0f ? -1.0f : 1.0f);
}

// Moves `current` towards `target` like a critically damped spring reaching it in about `smoothTime`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e to the power -x. It stays between 0 and 1 for any positive step, so a long
    // frame cannot make the spring fly apart.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * exp;
    float result = target + (change + temp) * exp;
    // Never past the target.
    if ((target - current > 0.0f) == (result > target)) {
        // Both directions land here: from 0 towards 10, a result of 11 compares true with true;
        // from 10 towards 0, a result of -1 compares false with false.
        result = target;
        speed = 0.0f;
    }
    return result;
}

} // namespace

void ScrollRect::OnEnable() {
    // One listener for every scroll view, made with the first one and kept for the run.
    static const Connection wheel = InputSystem::Main().WheelMoved.Add([](float amount) {
        if (!WheelOrder().empty())
            WheelOrder().back()->Scroll(amount);
    });
    WheelOrder().push_back(this);
}

void ScrollRect::OnDisable() {
    std::erase(WheelOrder(), this);
    dragging = false;
    velocity = {};
}

RectTransform& ScrollRect::View() {
    return viewport ? *viewport : GameObject().RequireComponent<RectTransform>();
}

// Needs content to be set. The content is placed from its current fields, not from the last
// layout, so a position that OnDrag writes directly counts at once.
ScrollRect::Bounds ScrollRect::GetBounds() {
    RectTransform& view = View();
    const Rect viewRect = view.GetRect();
    // The content in the viewport's space (it is the viewport's child).
    const auto placement = RectTransform::Compute(viewRect, content->anchorMin, content->anchorMax, content->pivot,
                                                  content->anchoredPosition, content->sizeDelta);
    const Rect c = content->GetRect();
    return {viewRect.Min(), viewRect.Max(), placement.pivotInParent + c.Min(), placement.pivotInParent + c.Max()};
}

Vector2 ScrollRect::OutOfBounds() {
    if (content == nullptr)
        return {};
    const Bounds b = GetBounds();
    Vector2 offset;
    // Horizontally the left ends line up when the content is narrower than the view.
    if (horizontal) {
        // Example with a view from 0 to 400: content from 30 to 600 gives -30, and content from
        // -200 to 350 gives 50. Narrower content is lined up even when it lies wholly inside the
        // view.
        if (b.contentMax.x - b.contentMin.x <= b.viewMax.x - b.viewMin.x || b.contentMin.x > b.viewMin.x)
            offset.x = b.viewMin.x - b.contentMin.x;
        else if (b.contentMax.x < b.viewMax.x)
            offset.x = b.viewMax.x - b.contentMax.x;
    }
    // Vertically the tops line up when the content is shorter than the view.
    if (vertical) {
        if (b.contentMax.y - b.contentMin.y <= b.viewMax.y - b.viewMin.y || b.contentMax.y < b.viewMax.y)
            offset.y = b.viewMax.y - b.contentMax.y;
        else if (b.contentMin.y > b.viewMin.y)
            offset.y = b.viewMin.y - b.contentMin.y;
    }
    return offset;
}

void ScrollRect::MoveContentTo(Vector2 position) {
    if (!horizontal)
        position.x = content->anchoredPosition.x;
    if (!vertical)
        position.y = content->anchoredPosition.y;
    // An unchanged position, including one whose only change was on a disabled axis, neither marks
    // the layout nor calls listeners.
    if (position == content->anchoredPosition)
        return;
    content->SetAnchoredPosition(position);
    ValueChanged.Dispatch(position);
}

Vector2 ScrollRect::PixelsToUnits(Vector2 screenDelta) {
    const float scale = View().GetScreenScale();
    // Screen y runs down and canvas y up, hence the sign. At scale 2, (20, 10) pixels become (10,
    // -5) units; a zero scale gives no movement instead of a division by zero.
    return scale > 0.0f ? Vector2{screenDelta.x / scale, -screenDelta.y / scale} : Vector2{};
}

void ScrollRect::OnBeginDrag(const PointerEventData& data) {
    if (content == nullptr)
        return;
    dragging = true;
    velocity = {};
    pointerStart = PixelsToUnits(data.position);
    contentStart = content->anchoredPosition;
    // Makes the first speed measured in Step start from here rather than from an older position.
    previousPosition = contentStart;
}

void ScrollRect::OnDrag(const PointerEventData& data) {
    if (!dragging || content == nullptr)
        return;
    // Counted from the start of the drag, not from the last event, so the elastic resistance does
    // not pile up and returning the pointer returns the content.
    Vector2 position = contentStart + (PixelsToUnits(data.position) - pointerStart);
    // Where the content would be, and how far beyond its ends that is.
    const Vector2 current = content->anchoredPosition;
    // The field is set directly just to measure, which marks no layout and calls no listener. It
    // has to be restored before MoveContentTo, which would otherwise see no change.
    content->anchoredPosition = position;
    const Vector2 offset = OutOfBounds();
    content->anchoredPosition = current;
    const Bounds b = GetBounds();
    if (elastic) {
        // Adding the offset brings the content back to its end, and subtracting the damped part
        // lets it stick out again by that much, on the same side.
        if (offset.x != 0.0f)
            position.x = position.x + offset.x - RubberBand(offset.x, b.viewMax.x - b.viewMin.x);
        if (offset.y != 0.0f)
            position.y = position.y + offset.y - RubberBand(offset.y, b.viewMax.y - b.viewMin.y);
    } else {
        position = position + offset;
    }
    MoveContentTo(position);
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    // The velocity is kept, so the next Step glides on from it.
    dragging = false;
}

void ScrollRect::Update() {
    Step(Time::deltaTime());
}

void ScrollRect::Step(float dt) {
    if (content == nullptr || dt <= 0.0f)
        return;
    Vector2 position = content->anchoredPosition;
    if (dragging) {
        // The glide speed follows the drag's recent speed.
        if (inertia) {
            const Vector2 measured = (position - previousPosition) / dt;
            // Blends a sixth of the new speed in at 60 frames a second, which smooths out jerky
            // pointer events. The cap keeps frames longer than 0.1 seconds from overshooting the
            // measured speed.
            velocity = Vector2::Lerp(velocity, measured, std::min(1.0f, dt * 10.0f));
        }
        previousPosition = position;
        return;
    }
    const Vector2 offset = OutOfBounds();
    for (int axis = 0; axis < 2; ++axis) {
        float& p = axis == 0 ? position.x : position.y;
        float& v = axis == 0 ? velocity.x : velocity.y;
        const float out = axis == 0 ? offset.x : offset.y;
        if (out != 0.0f && elastic) {
            // The glide speed is handed to the spring, so content flung past an end runs on a
            // little before it turns back.
            p = SmoothDamp(p, p + out, v, elasticity, dt);
            if (std::abs(v) < 1.0f && std::abs(p - (p + out)) < 0.01f)
                v = 0.0f;
        } else if (out != 0.0f) {
            p += out;
            v = 0.0f;
        } else if (inertia) {
            // The power of dt makes the slowing independent of frame rate: at a rate of 0.135, a
            // speed of 1000 is 135 after one second. Speeds below 1 become 0 so that the content
            // does not creep.
            v *= std::pow(decelerationRate, dt);
            if (std::abs(v) < 1.0f)
                v = 0.0f;
            p += v * dt;
        } else {
            v = 0.0f;
        }
    }
    MoveContentTo(position);
    previousPosition = content->anchoredPosition;
}

Vector2 ScrollRect::GetNormalizedPosition() {
    if (content == nullptr)
        return {};
    const Bounds b = GetBounds();
    const float spareX = (b.contentMax.x - b.contentMin.x) - (b.viewMax.x - b.viewMin.x);
    const float spareY = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
    // Example: a view from 0 to 300 with content from -700 to 300 has 700 spare, giving 1, the
    // top; content from 0 to 1000 gives 0.
    return {spareX > 0.0f ? (b.viewMin.x - b.contentMin.x) / spareX : 0.0f,
            spareY > 0.0f ? (b.viewMin.y - b.contentMin.y) / spareY : 0.0f};
}

void ScrollRect::SetNormalizedPosition(Vector2 value) {
    if (content == nullptr)
        return;
    const Bounds b = GetBounds();
    const float spareX = (b.contentMax.x - b.contentMin.x) - (b.viewMax.x - b.viewMin.x);
    const float spareY = (b.contentMax.y - b.contentMin.y) - (b.viewMax.y - b.viewMin.y);
    Vector2 position = content->anchoredPosition;
    // The reverse of GetNormalizedPosition. An axis with nothing to spare keeps its position.
    if (spareX > 0.0f)
        position.x += (b.viewMin.x - std::clamp(value.x, 0.0f, 1.0f) * spareX) - b.contentMin.x;
    if (spareY > 0.0f)
        position.y += (b.viewMin.y - std::clamp(value.y, 0.0f, 1.0f) * spareY) - b.contentMin.y;
    velocity = {};
    MoveContentTo(position);
}

void ScrollRect::ScrollTo(RectTransform& item) {
    if (content == nullptr)
        return;
    const Rect view = View().GetScreenRect(), target = item.GetScreenRect();
    const float scale = View().GetScreenScale();
    if (scale <= 0.0f)
        return;
    // Screen pixels the item has to move (y down), the least that brings it in.
    Vector2 move;
    // An item larger than the view cannot fit, so its left edge, and below its top edge, is lined
    // up instead.
    if (target.x < view.x || target.width > view.width)
        move.x = view.x - target.x;
    else if (target.x + target.width > view.x + view.width)
        move.x = view.x + view.width - (target.x + target.width);
    if (target.y < view.y || target.height > view.height)
        move.y = view.y - target.y;
    else if (target.y + target.height > view.y + view.height)
        move.y = view.y + view.height - (target.y + target.height);
    velocity = {};
    MoveContentTo(content->anchoredPosition + Vector2{move.x / scale, -move.y / scale});
    // Within the ends.
    const Vector2 offset = OutOfBounds();
    // Runs after the first move because OutOfBounds judges the current position. Listeners may
    // therefore be called twice.
    MoveContentTo(content->anchoredPosition + offset);
}

void ScrollRect::Scroll(float notches) {
    if (content == nullptr || notches == 0.0f)
        return;
    velocity = {};
    Vector2 position = content->anchoredPosition;
    // Away from the user shows what is above: the content moves down (horizontal-only views move right).
    if (vertical)
        position.y -= notches * wheelStep;
    else
        position.x += notches * wheelStep;
    MoveContentTo(position);
    // The wheel stops at the ends without springing: with 5 units left and a step of 60, the
    // content goes 60 and comes back 55.
    MoveContentTo(content->anchoredPosition + OutOfBounds());
}

} // namespace Loom

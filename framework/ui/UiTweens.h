#pragma once

#include "engine/scene/Object.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Loomkit::UI {

// Tweens of interface values. Each is owned by the element's object (it dies with it) and keyed
// by the component it changes, so `Loom::Tween::Kill(&component)` stops it.

inline Loom::Tween GroupAlphaTo(Loom::CanvasGroup& group, float alpha, float duration) {
    Loom::Weak<Loom::CanvasGroup> weak = &group;
    return Loom::Tween::To([weak] { return weak ? weak->alpha : 0.0f; },
                           [weak](float a) {
                               if (weak)
                                   weak->alpha = a;
                           },
                           alpha, duration)
        .SetTarget(&group, &group.GameObject());
}

inline Loom::Tween AnchoredPositionTo(Loom::RectTransform& rect, Loom::Vector2 position, float duration) {
    Loom::Weak<Loom::RectTransform> weak = &rect;
    return Loom::Tween::To([weak] { return weak ? weak->GetAnchoredPosition() : Loom::Vector2{}; },
                           [weak](Loom::Vector2 p) {
                               if (weak)
                                   weak->SetAnchoredPosition(p);
                           },
                           position, duration)
        .SetTarget(&rect, &rect.GameObject());
}

// Only the horizontal coordinate moves; the vertical one is read as it is every frame.
inline Loom::Tween AnchoredXTo(Loom::RectTransform& rect, float x, float duration) {
    Loom::Weak<Loom::RectTransform> weak = &rect;
    return Loom::Tween::To([weak] { return weak ? weak->GetAnchoredPosition().x : 0.0f; },
                           [weak](float value) {
                               if (weak)
                                   weak->SetAnchoredPosition({value, weak->GetAnchoredPosition().y});
                           },
                           x, duration)
        .SetTarget(&rect, &rect.GameObject());
}

// Only the vertical coordinate moves; the horizontal one is read as it is every frame.
inline Loom::Tween AnchoredYTo(Loom::RectTransform& rect, float y, float duration) {
    Loom::Weak<Loom::RectTransform> weak = &rect;
    return Loom::Tween::To([weak] { return weak ? weak->GetAnchoredPosition().y : 0.0f; },
                           [weak](float value) {
                               if (weak)
                                   weak->SetAnchoredPosition({weak->GetAnchoredPosition().x, value});
                           },
                           y, duration)
        .SetTarget(&rect, &rect.GameObject());
}

inline Loom::Tween SizeDeltaTo(Loom::RectTransform& rect, Loom::Vector2 size, float duration) {
    Loom::Weak<Loom::RectTransform> weak = &rect;
    return Loom::Tween::To([weak] { return weak ? weak->GetSizeDelta() : Loom::Vector2{}; },
                           [weak](Loom::Vector2 s) {
                               if (weak)
                                   weak->SetSizeDelta(s);
                           },
                           size, duration)
        .SetTarget(&rect, &rect.GameObject());
}

} // namespace Loomkit::UI

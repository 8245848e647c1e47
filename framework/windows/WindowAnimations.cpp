#include "framework/windows/WindowAnimations.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/runtime/RoutineManager.h"
#include "framework/ui/UiTweens.h"
#include "framework/windows/Window.h"

namespace Loomkit::Windows {

namespace {
Loom::CanvasGroup* GroupOf(Window& window) {
    return window.GameObject().GetComponent<Loom::CanvasGroup>();
}

} // namespace

DefaultWindowAnimation::DefaultWindowAnimation(Window& window) : window(&window) {
    Loom::SceneObject& object = window.GameObject();
    rect = object.GetComponent<Loom::RectTransform>();
    if (Loom::SceneObject* parent = object.GetParent())
        parentRect = parent->GetComponent<Loom::RectTransform>();
    group = GroupOf(window);
    goName = object.GetName();
}

DefaultWindowAnimation::~DefaultWindowAnimation() {
    showing.Stop();
}

float DefaultWindowAnimation::OffscreenDistance() const {
    Loom::RectTransform* self = rect.Get();
    Loom::RectTransform* parent = parentRect.Get();
    if (!self || !parent) {
        Loom::Log::Error(std::string("[BUG] Child: ") + (self ? "present" : "missing") +
                         ", Parent: " + (parent ? "present" : "missing") + ", window " + goName +
                         " cannot be animated in or out of view");
        return 0.0f;
    }
    // Heights from the rectangles' size deltas; a stretched parent (size delta 0) counts by its laid-out size.
    const float parentHeight = parent->GetSizeDelta().y != 0.0f ? parent->GetSizeDelta().y : parent->GetSize().y;
    // With a parent height of 1000 and a window height of 400 this gives 700: a window centred
    // there has its lower edge at 700 - 200 = 500, the upper edge of a centred parent.
    return (parentHeight + self->GetSizeDelta().y) * 0.5f;
}

float DefaultWindowAnimation::Show() {
    // Until it starts to drop in, the window waits unseen where it will come to rest: its buttons
    // take no tap there (a second tap on the board after a win pressed the unseen Next level).
    if (Loom::CanvasGroup* g = group.Get()) {
        g->alpha = 0.0f;
        g->interactable = false;
    }
    showing.Stop();
    showing = Runtime::RoutineManager::StartRoutine(ShowAfterLayout());
    return DURATION;
}

Loom::Routine DefaultWindowAnimation::ShowAfterLayout() {
    // Three frames, so the window's layout (and its contents') has settled before it moves.
    for (int i = 0; i < 3; ++i)
        co_await Loom::EndOfFrame();
    if (!window)
        co_return;
    if (Loom::CanvasGroup* g = group.Get())
        g->interactable = true;
    if (Loom::RectTransform* self = rect.Get()) {
        Loom::Tween::Kill(self);
        self->SetAnchoredPosition({self->GetAnchoredPosition().x, OffscreenDistance()});
        UI::AnchoredYTo(*self, 0.0f, DURATION).SetEase(Loom::Ease::OutBack, OVERSHOOT);
    }
    if (Loom::CanvasGroup* g = group.Get())
        UI::GroupAlphaTo(*g, 1.0f, DURATION).SetEase(Loom::Ease::OutQuart);
}

float DefaultWindowAnimation::Hide() {
    // Closed while it waited: it leaves as it is, without dropping in over its hide animation.
    showing.Stop();
    if (Loom::RectTransform* self = rect.Get()) {
        Loom::Tween::Kill(self);
        UI::AnchoredYTo(*self, -OffscreenDistance(), DURATION).SetEase(hideEase, OVERSHOOT);
    }
    if (Loom::CanvasGroup* g = group.Get())
        UI::GroupAlphaTo(*g, 0.0f, DURATION).SetEase(Loom::Ease::InQuart);
    return DURATION;
}

FadeWindowAnimation::FadeWindowAnimation(Window& window) : group(GroupOf(window)) {}

float FadeWindowAnimation::Show() {
    if (Loom::CanvasGroup* g = group.Get()) {
        g->alpha = 0.0f;
        UI::GroupAlphaTo(*g, 1.0f, DURATION);
    }
    return DURATION;
}

float FadeWindowAnimation::Hide() {
    if (Loom::CanvasGroup* g = group.Get())
        UI::GroupAlphaTo(*g, 0.0f, DURATION);
    return DURATION;
}

} // namespace Loomkit::Windows

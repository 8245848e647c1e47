/*
 * Builds the back-to-game prompt, animates it and handles its two buttons. The show and hide
 * signals reach BackToGameMediator, which drives the view's slide and fade. Both buttons log the
 * current tab and dispatch the hide signal instead of touching the view; the back button then asks
 * for the gameplay tab.
 */
#include "services/backtogame/BackToGameView.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/ui/Kit.h"
#include "framework/ui/UiTweens.h"

namespace Loomkit::BackToGame {

namespace Kit = UI::Kit;

namespace {
constexpr int PROMPT_PRIORITY = Loom::GraphicRaycaster::DEFAULT_PRIORITY + 150;
}

// The authored place is read once, before the first move. Reading it again while hidden would take
// the lowered position as home, and the prompt would sink by another HIDDEN_OFFSET.
void BackToGameView::Cache() {
    if (cached)
        return;
    if (auto* rect = GetComponent<Loom::RectTransform>())
        startY = rect->GetAnchoredPosition().y;
    cached = true;
}

void BackToGameView::Show(bool animate) {
    MoveTo(true, animate);
}

void BackToGameView::Hide(bool animate) {
    MoveTo(false, animate);
}

// Shared by Show and Hide; does nothing unless both the rect and the canvas group exist. With
// startY at 120 the hidden target is 120 - 300 = -180. An animated hide slides for 0.25 s and
// fades during the last 0.125 s.
void BackToGameView::MoveTo(bool shown, bool animate) {
    Cache();
    auto* rect = GetComponent<Loom::RectTransform>();
    auto* group = GetComponent<Loom::CanvasGroup>();
    if (rect == nullptr || group == nullptr)
        return;
    const float d = animate ? DURATION : 0.0f;
    const float y = shown ? startY : startY - HIDDEN_OFFSET;
    const float alpha = shown ? 1.0f : 0.0f;
    // Stops a move still in progress, which would otherwise go on writing position and alpha
    // against the new one.
    Loom::Tween::Kill(rect);
    Loom::Tween::Kill(group);
    // Touches are taken only while shown, and let through at once when it goes.
    group->interactable = shown;
    group->blocksPointer = shown;
    // Without animation the end state is written directly, keeping the horizontal position.
    if (d <= 0.0f) {
        rect->SetAnchoredPosition({rect->GetAnchoredPosition().x, y});
        group->alpha = alpha;
        return;
    }
    // OutBack runs a little past the place and settles; InBack first lifts the prompt slightly
    // before it drops.
    UI::AnchoredYTo(*rect, y, d).SetEase(shown ? Loom::Ease::OutBack : Loom::Ease::InBack, OVERSHOOT);
    // Shown it fades in at once; hidden it fades out in the second half of its slide.
    UI::GroupAlphaTo(*group, alpha, 0.5f * d).SetDelay(shown ? 0.0f : 0.5f * d);
}

void BackToGameMediator::OnRegister() {
    shown = Context::SignalConnection(*showBackToGame, [this] { view->Show(true); });
    hidden = Context::SignalConnection(*hideBackToGame, [this] { view->Hide(true); });
    // Puts a new prompt out of sight without a visible slide. This first call also makes the view
    // record its authored place.
    view->Hide(false);
}

// The callbacks capture this mediator, so both connections are dropped before it goes.
void BackToGameMediator::OnRemove() {
    shown.Reset();
    hidden.Reset();
}

void BackToGameButtonMediator::OnClick() {
    // Logged before the switch is requested, so "tab" names the tab being left.
    analyticsService->LogEvent(
        Analytics::AnalyticsEvent::Standard("BackToGameClick").Parameter("tab", Tabs::ToString(tabModel->currentTab)));
    hideBackToGame->Dispatch();
    showTab->Dispatch(Tabs::TabType::Gameplay);
}

void CloseBackToGameButtonMediator::OnClick() {
    analyticsService->LogEvent(
        Analytics::AnalyticsEvent::Standard("BackToGameClose").Parameter("tab", Tabs::ToString(tabModel->currentTab)));
    hideBackToGame->Dispatch();
}

Loom::SceneObject& BuildBackToGamePrompt(Loom::SceneObject& parent, float bottom) {
    Loom::SceneObject& prompt = Kit::Child(parent, "BackToGame", Kit::BOTTOM, {400.0f, 96.0f}, {0.0f, bottom});
    // Needed before the view's first Hide, because MoveTo returns early without a canvas group.
    prompt.AddComponent<Loom::CanvasGroup>();
    // Over the tabs and their bar, under the windows.
    prompt.AddComponent<Loom::GraphicRaycaster>(PROMPT_PRIORITY);
    Kit::Panel(prompt, "panelDeep", "notice");
    Kit::Button(prompt, "BackToGameButton", "IDS_BACK_TO_GAME", {"confirm", "darkText", "backToGame"}, Kit::LEFT,
                {300.0f, 72.0f}, {12.0f, 0.0f})
        .AddComponent<BackToGameButton>();
    Loom::SceneObject& close = Kit::Child(prompt, "CloseBackToGameButton", Kit::RIGHT, {64.0f, 64.0f}, {-12.0f, 0.0f});
    Kit::Panel(close, "closeDisc", "backToGameClose");
    Kit::Icon(Kit::Inset(close, "Icon", 16.0f, 16.0f, 16.0f, 16.0f), "close", "text");
    close.AddComponent<CloseBackToGameButton>();
    // Registered last, so its mediator hides the finished prompt at once.
    prompt.AddComponent<BackToGameView>();
    return prompt;
}

} // namespace Loomkit::BackToGame

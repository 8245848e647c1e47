/*
 * Animates the toggles of the tab bar and keeps them in step with the current tab. A TabShowing
 * signal reaches each toggle's mediator, which sets the mode and the active flag; a change in
 * either ends in Refresh, which starts the tweens for the state then held. Clicks go the other
 * way, from the mediator to TabModel::ShowTab, while a second mediator switches the back handler.
 */
#include "framework/tabs/TabToggle.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/ui/UiTweens.h"

namespace Loomkit::Tabs {

namespace {
constexpr float ON = TabAnimationConst::TOGGLE_ON_DURATION;
constexpr float OFF = TabAnimationConst::TOGGLE_OFF_DURATION;

} // namespace

void TabActiveBg::SetGameplayMode(bool isGameplay) {
    if (gameplayGO)
        gameplayGO->SetActive(isGameplay);
    if (menuGO)
        menuGO->SetActive(!isGameplay);
}

void TabActiveBg::Show() {
    // Ends a Hide still under way, which would otherwise pull scale and alpha the other way.
    scale.Kill();
    alpha.Kill();
    scale = Loom::Tween::ScaleTo(GetTransform(), 1.0f, ON).SetEase(Loom::Ease::OutBack);
    if (auto* group = GameObject().GetComponent<Loom::CanvasGroup>())
        alpha = UI::GroupAlphaTo(*group, 1.0f, ON);
}

void TabActiveBg::Hide() {
    scale.Kill();
    alpha.Kill();
    // The shrink takes 0.2 s but the fade below only 0.1 s, so with a canvas group the highlight
    // is fully transparent halfway through.
    scale = Loom::Tween::ScaleTo(GetTransform(), 0.0f, ON);
    if (auto* group = GameObject().GetComponent<Loom::CanvasGroup>())
        alpha = UI::GroupAlphaTo(*group, 0.0f, OFF);
}

void TabToggle::ViewAwake() {
    LoomButton::ViewAwake();
    // Highlight and title start at scale zero without a tween, so the first activation grows them
    // from nothing.
    if (activeBg)
        activeBg->GetTransform().SetLocalScale(0.0f);
    if (title)
        title->GetTransform().SetLocalScale(0.0f);
}

void TabToggle::SetColors(Loom::Color normal, Loom::Color active) {
    normalColor = normal;
    activeColor = active;
    // The title takes the active colour even on an inactive toggle, because it is scaled to zero
    // there. The icon gets its colour from the tweens that Refresh starts.
    if (title)
        title->SetColor(activeColor);
    Refresh();
}

void TabToggle::SetActive(bool active) {
    // Each TabShowing reaches every registered toggle; without this check, those whose state stays
    // the same would restart their animation.
    if (active == isActive)
        return;
    isActive = active;
    Refresh();
}

void TabToggle::SetGameplayMode(bool gameplay) {
    // Drops a change still waiting, so the last mode asked for wins when two requests come close
    // together.
    modeChange.Stop();
    modeChange = StartRoutine(ChangeMode(gameplay));
}

Loom::Routine TabToggle::ChangeMode(bool gameplay) {
    // Only entering waits. The mediator calls SetActive right after SetGameplayMode, so on the way
    // into gameplay that call still animates the old look, and the Refresh below then animates the
    // new one.
    if (gameplay)
        co_await Loom::WaitForSeconds(TabAnimationConst::GAMEPLAY_MODE_DELAY);
    if (gameplay == isGameplay)
        co_return;
    isGameplay = gameplay;
    if (activeBg)
        activeBg->SetGameplayMode(isGameplay);
    Refresh();
}

void TabToggle::Refresh() {
    if (isActive)
        AnimateActive();
    else
        AnimateInactive();
}

void TabToggle::AnimateActive() {
    sequence.Kill();
    if (activeBg)
        activeBg->Show();
    if (title)
        sequence.title =
            Loom::Tween::ScaleTo(title->GetTransform(), isGameplay ? 0.0f : 1.0f, ON).SetEase(Loom::Ease::OutBack);
    // Outside gameplay mode the icon rises to 40 units to make room for the title; in gameplay
    // mode it goes to 0 and the title to scale 0.
    if (icon) {
        sequence.iconY = UI::AnchoredYTo(icon->GetRectTransform(), isGameplay ? 0.0f : ACTIVE_ICON_Y, ON)
                             .SetEase(Loom::Ease::OutBack);
        sequence.iconColor = Loom::Tween::ColorTo(*icon, isGameplay ? Loom::Color::White() : activeColor, ON);
    }
}

void TabToggle::AnimateInactive() {
    sequence.Kill();
    if (activeBg)
        activeBg->Hide();
    if (title)
        sequence.title = Loom::Tween::ScaleTo(title->GetTransform(), 0.0f, ON);
    if (icon) {
        sequence.iconY = UI::AnchoredYTo(icon->GetRectTransform(), 0.0f, ON);
        sequence.iconColor = Loom::Tween::ColorTo(
            *icon, isGameplay ? Loom::Color(1.0f, 1.0f, 1.0f, INACTIVE_GAMEPLAY_ALPHA) : normalColor, ON);
    }
}

void TabToggleMediator::OnRegister() {
    showing = Context::SignalConnection(*tabShowing, [this](TabType tab) {
        // The mode depends on the tab being shown and is the same for all toggles; the active flag
        // depends on this toggle's own tab.
        view->SetGameplayMode(tab == TabType::Gameplay);
        view->SetActive(tab == view->tabType);
    });
    LoomButtonMediator::OnRegister();
}

void TabToggleMediator::OnRemove() {
    showing.Reset();
    LoomButtonMediator::OnRemove();
}

void TabToggleMediator::OnClick() {
    // ShowTab returns false when no switch was started, as when the tab is already current. Only
    // the level pack toggle turns that into a hide signal.
    if (!tabModel->ShowTab(view->tabType, true) && view->tabType == TabType::LevelPacks)
        hideLevelPack->Dispatch();
}

Back::BackHandler* TabToggleBackMediator::Handler() const {
    return view->GameObject().GetComponent<Back::BackHandler>();
}

void TabToggleBackMediator::Refresh() {
    // Relies on TabModel setting currentTab before it dispatches TabShowing.
    if (Back::BackHandler* handler = Handler())
        handler->SetEnabled(tabModel->currentTab != TabType::Gameplay);
}

void TabToggleBackMediator::OnRegister() {
    // A toggle without a back handler connects nothing. With one, the handler keeps the state it
    // has until the first signal arrives.
    if (!Handler())
        return;
    showing = Context::SignalConnection(*tabShowing, [this](TabType) { Refresh(); });
    // Goes through Refresh rather than simply enabling, so a pack hidden during gameplay leaves
    // the handler off.
    packHidden = Context::SignalConnection(*hideLevelPack, [this] { Refresh(); });
    packShown = Context::SignalConnection(*showLevelPack, [this](int, float) {
        if (Back::BackHandler* handler = Handler())
            handler->SetEnabled(false);
    });
}

void TabToggleBackMediator::OnRemove() {
    showing.Reset();
    packShown.Reset();
    packHidden.Reset();
}

} // namespace Loomkit::Tabs

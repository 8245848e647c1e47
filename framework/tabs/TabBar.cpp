/*
 * Animates the bar's height, position and background colour to match the flags `isGameplay` and
 * `isVisible`. The setters change a flag and end in Refresh(), which starts from the current state
 * and can be called repeatedly. The mediator sets the mode from each tab-showing signal.
 */
#include "framework/tabs/TabBar.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UiTweens.h"

namespace Loomkit::Tabs {

void TabBar::ViewAwake() {
    // Keeps the colour set in the scene as the one to return to after gameplay.
    if (background)
        normalColor = background->GetColor();
}

void TabBar::SetGameplayMode(bool gameplay, bool immediate) {
    // Drops a change still waiting, so that an older request to enter gameplay cannot override a
    // newer one to leave it.
    modeChange.Stop();
    modeChange = StartRoutine(ChangeMode(gameplay, gameplay && !immediate));
}

Loom::Routine TabBar::ChangeMode(bool gameplay, bool wait) {
    if (wait)
        co_await Loom::WaitForSeconds(TabAnimationConst::GAMEPLAY_MODE_DELAY);
    isGameplay = gameplay;
    Refresh();
}

void TabBar::SetVisible(bool visible) {
    isVisible = visible;
    Refresh();
}

void TabBar::Refresh() {
    auto* rect = GameObject().GetComponent<Loom::RectTransform>();
    if (rect) {
        // Kills by target, so it has to come before both new tweens on this rect, or it would end
        // them too.
        Loom::Tween::Kill(rect);
        UI::SizeDeltaTo(*rect, {rect->GetSizeDelta().x, isGameplay ? GAMEPLAY_HEIGHT : MENU_HEIGHT}, REFRESH_DURATION);
        UI::AnchoredYTo(*rect, isVisible ? 0.0f : HIDDEN_Y, REFRESH_DURATION);
    }
    if (background) {
        Loom::Tween::Kill(background);
        Loom::Tween::ColorTo(*background, isGameplay ? gameplayColor : normalColor, REFRESH_DURATION);
    }
}

void TabBarMediator::OnRegister() {
    showing = Context::SignalConnection(
        *tabShowing, [this](TabType tab) { view->SetGameplayMode(tab == TabType::Gameplay, false); });
    view->isVisible = true;
    view->Refresh();
}

} // namespace Loomkit::Tabs

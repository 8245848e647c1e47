/*
 * Keeps the hints button in step with the hint balance, the loaded level and the state of the hint
 * display. The mediator listens to the models and signals and pushes what it learns into the view,
 * which changes just the widgets it was given. A press goes the other way, out as a signal, after
 * which the background is set again from the hints model.
 */
#include "progression/gameplay/ui/HintsButton.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/api/LoomApi.h"
#include "framework/analytics/AnalyticsEvent.h"

#include <string>

namespace Loomkit::Gameplay::UI {

void HintsButton::SetHintCount(int count) {
    if (numHintsText) {
        numHintsText->SetText(std::to_string(count));
        numHintsText->GameObject().SetActive(count > 0);
    }
    if (countBadge)
        countBadge->SetActive(count > 0);
    if (background) {
        // Colour shows the balance and alpha shows the hint display, so each setter keeps the
        // other's part and they can run in either order.
        const float alpha = background->GetColor().a;
        background->SetColor((count > 0 ? countBackround : normalBackround).WithAlpha(alpha));
    }
}

void HintsButton::SetBackgroundAlpha(float alpha) {
    if (background)
        background->SetColor(background->GetColor().WithAlpha(alpha));
}

void HintsButtonMediator::OnRegister() {
    hintsRefreshHandle = economyModel->OnHintsRefresh.Add([this] { OnHintsRefresh(); });
    loadedConnection =
        Context::SignalConnection(*gameplayLoaded, [this](const LevelID& level) { OnGameplayLoaded(level); });
    ctaConnection = Context::SignalConnection(*hintsCTARefresh, [this](bool cta) { OnHintsCTARefresh(cta); });
    LoomButtonMediator::OnRegister();
    // The subscriptions report later changes only, so the present balance and hint state are
    // fetched once here.
    OnHintsRefresh();
    RefreshActive();
}

void HintsButtonMediator::OnHintsRefresh() {
    view->SetHintCount(economyModel->NumHints());
}

void HintsButtonMediator::OnGameplayLoaded(const LevelID& level) {
    // Tutorial levels show their hint from the start, without the button.
    const LevelConfig* entry = levelPacksConfig->GetLevel(level);
    // A level without a configuration entry keeps the button.
    view->GameObject().SetActive(entry == nullptr || !entry->isTutorial);
    RefreshActive();
}

void HintsButtonMediator::OnHintsCTARefresh(bool cta) {
    view->SetCTA(cta);
}

void HintsButtonMediator::RefreshActive() {
    view->SetBackgroundAlpha(hintsModel->IsHintActive() ? HintsButton::ACTIVE_ALPHA : HintsButton::INACTIVE_ALPHA);
}

void HintsButtonMediator::OnClick() {
    const auto& level = Api::LoomApi::currentLevel;
    // Logged before the toggle goes out: an active hint at this point means the press turns it
    // off.
    analyticsService->LogEvent(
        Analytics::AnalyticsEvent::Standard(hintsModel->IsHintActive() ? "HintsDisable" : "HintsEnable")
            .Parameter("packID", level.first)
            .Parameter("levelID", level.second));
    toggleHint->Dispatch();
    RefreshActive();
}

} // namespace Loomkit::Gameplay::UI

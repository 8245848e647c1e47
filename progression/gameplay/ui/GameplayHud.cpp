/*
 * Drives the display over the board from the flow's signals: mediators listen, and their views
 * change the buttons, stars, name and caption. The start of a load already shows the coming
 * level's name and empty stars; the loaded signal repeats them, clears the won state and sets the
 * caption. A win shrinks the buttons away and raises the touch-anywhere layer, whose line follows
 * after the shrinking. Running animations are killed before new ones start on the same object, so
 * quick changes don't fight over its scale.
 */
#include "progression/gameplay/ui/GameplayHud.h"

#include "core/SerializedLevelModel.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/UiTweens.h"
#include "progression/levelpacks/LevelUtils.h"

#include <cctype>

namespace Loomkit::Gameplay::UI {

void GameplayUIView::SetGameplayTab(bool value) {
    gameplayTab = value;
    Refresh();
}

void GameplayUIView::SetGameplayWon(bool value) {
    gameplayWon = value;
    Refresh();
}

void GameplayUIView::Refresh() {
    // The buttons need both the gameplay tab and a level not yet won, while the touch-anywhere
    // layer below follows the win alone.
    if (!gameplayTab || gameplayWon)
        HideButtons();
    else
        ShowButtons();
    if (touchAnywhereGO != nullptr) {
        touchAnywhereGO->SetActive(gameplayWon);
        // Cancels a line still waiting from an earlier refresh; without this it could appear up to
        // 0.25 seconds after the won state was cleared.
        hintShow.Kill();
        if (auto* button = touchAnywhereGO->GetComponent<GameplayContinueButton>(); button != nullptr && gameplayWon) {
            // "Tap to continue" comes where the buttons were once they have shrunk away.
            button->ShowHint(false);
            // Held weakly, because the button may be destroyed before the delayed call runs.
            Loom::Weak<GameplayContinueButton> shown = button;
            hintShow = Loom::Tween::DelayedCall(DURATION, [shown] {
                           if (shown)
                               shown->ShowHint(true);
                       }).SetTarget(this, &GameObject());
        }
    }
}

void GameplayContinueButton::ShowHint(bool shown) {
    if (hint != nullptr)
        hint->SetActive(shown);
}

void GameplayContinueButton::MakeWayForResult() {
    ShowHint(false);
    if (display != nullptr)
        display->ShowTopRows(false);
}

void GameplayUIView::ShowTopRows(bool shown) {
    // Alpha hides the rows and leaves their objects active.
    for (Loom::CanvasGroup* group : topRows)
        if (group != nullptr)
            group->alpha = shown ? 1.0f : 0.0f;
}

void GameplayUIView::ShowButtons() {
    if (gameplayWon || buttons == nullptr)
        return;
    // Both targets are cleared, so a shrink still running cannot pull against the growth.
    Loom::Tween::Kill(&buttons->GetTransform());
    Loom::Tween::Kill(buttons);
    // The group grows in its place above the bar: flying up from below it would pass over the
    // bar's toggles.
    buttons->SetAnchoredPosition({buttons->GetAnchoredPosition().x, SHOWN_Y});
    Loom::Tween::ScaleTo(buttons->GetTransform(), 1.0f, DURATION).SetEase(Loom::Ease::OutBack);
}

void GameplayUIView::HideButtons() {
    if (buttons == nullptr)
        return;
    Loom::Tween::Kill(&buttons->GetTransform());
    Loom::Tween::Kill(buttons);
    Loom::Tween::ScaleTo(buttons->GetTransform(), 0.0f, DURATION).SetEase(Loom::Ease::InBack);
}

void GameplayUIMediator::OnRegister() {
    tabConnection = Context::SignalConnection(
        *tabShown, [this](Tabs::TabType tab) { view->SetGameplayTab(tab == Tabs::TabType::Gameplay); });
    wonConnection = Context::SignalConnection(*gamepalyWon, [this](GameplayWinData*) { view->SetGameplayWon(true); });
    // The won state lasts through the load: the loading signal only brings the top rows back, and
    // it is here that the buttons may return and the touch-anywhere layer goes.
    loadedConnection = Context::SignalConnection(*gameplayLoaded, [this](const LevelID&) {
        view->SetGameplayWon(false);
        view->ShowTopRows(true);
    });
    loadingConnection =
        Context::SignalConnection(*loadingGameplay, [this](const LevelID&) { view->ShowTopRows(true); });
}

void GameplayUIMediator::OnRemove() {
    // Emptying the connections ends the handlers, which hold a pointer to this mediator.
    tabConnection = {};
    wonConnection = {};
    loadedConnection = {};
    loadingConnection = {};
}

void GameplayStar::SetActive(bool active) {
    // SetStars runs over all symbols at each change, so this check keeps stars already collected
    // from pulsing again.
    if (active == isActive)
        return;
    isActive = active;
    if (picture == nullptr)
        return;
    Loom::Transform& transform = GameObject().GetTransform();
    Loom::Tween::Kill(&transform);
    Loom::Tween::Kill(this);
    if (active) {
        Loom::Weak<GameplayStar> self = this;
        // The star grows to 1.5 times its size in 0.15 seconds and shrinks back in another 0.15;
        // picture and colour change at the peak.
        Loom::Sequence::Create()
            .Insert(0.0f, Loom::Tween::ScaleTo(transform, PULSE_SCALE, PULSE_HALF).SetEase(Loom::Ease::InCubic))
            .Insert(PULSE_HALF, Loom::Tween::ScaleTo(transform, 1.0f, PULSE_HALF))
            .InsertCallback(PULSE_HALF,
                            [self] {
                                if (self)
                                    self->Show(self->activePicture, self->activeColor);
                            })
            .SetTarget(this, &GameObject());
    } else {
        // A pulse killed halfway may have left the star enlarged, so the scale is set back at
        // once.
        transform.SetLocalScale(1.0f);
        Show(inactivePicture, inactiveColor);
    }
}

void GameplayStar::Show(const std::string& file, Loom::Color color) {
    if (picture == nullptr)
        return;
    if (!file.empty())
        picture->SetPath(file);
    picture->SetColor(color);
}

void GameplayStarsView::ViewAwake() {
    stars.clear();
    Loom::Transform& transform = GameObject().GetTransform();
    // Child order decides which symbol fills first; children without a GameplayStar are passed
    // over.
    for (std::size_t i = 0; i < transform.GetChildCount(); ++i)
        if (auto* star = transform.GetChild(i).GameObject().GetComponent<GameplayStar>())
            stars.push_back(star);
    // No level yet: no stars, rather than three a level may not have.
    SetStars(0, 0);
}

void GameplayStarsView::SetStars(int collected, int maxStars) {
    // With five symbols, SetStars(2, 3) shows the first three, fills two of them and hides the
    // last two.
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const int index = static_cast<int>(i);
        stars[i]->GameObject().SetActive(index < maxStars);
        stars[i]->SetActive(index < collected);
    }
}

void GameplayStarsMediator::OnRegister() {
    starsConnection =
        Context::SignalConnection(*starsChanged, [this](int stars, int total) { view->SetStars(stars, total); });
    loadedConnection = Context::SignalConnection(*gameplayLoaded, [this](const LevelID& level) { ShowLevel(level); });
    loadingConnection = Context::SignalConnection(*loadingGameplay, [this](const LevelID& level) { ShowLevel(level); });
}

void GameplayStarsMediator::ShowLevel(const LevelID& level) {
    const LevelConfig* entry = levelPacksConfig->GetLevel(level.first, level.second);
    // A level the config has no entry for shows no stars at all.
    view->SetStars(0, entry == nullptr ? 0 : entry->stars);
}

void GameplayStarsMediator::OnRemove() {
    starsConnection = {};
    loadedConnection = {};
    loadingConnection = {};
}

void LevelNumberView::SetLevelName(const std::string& levelName) {
    if (text != nullptr)
        text->SetText(levelName);
}

void LevelNumberMediator::OnRegister() {
    connection = Context::SignalConnection(*gameplayLoaded, [this](const LevelID& level) {
        view->SetLevelName(LevelPacks::LevelUtils::GetLevelName(level));
    });
    loadingConnection = Context::SignalConnection(*loadingGameplay, [this](const LevelID& level) {
        view->SetLevelName(LevelPacks::LevelUtils::GetLevelName(level));
    });
}

std::string LevelCaptionView::CaptionKey(const std::string& recordName) {
    std::string key = "IDS_CAPTION_";
    // For example, "red-cell 2" gives IDS_CAPTION_RED_CELL_2. The cast to unsigned char is needed
    // because toupper is undefined for most negative values.
    for (const char c : recordName)
        key += c == '-' || c == ' ' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return key;
}

void LevelCaptionView::SetCaption(const std::string& key) {
    if (text == nullptr)
        return;
    // The line is a child: the view itself stays active, so its mediator keeps listening.
    text->GameObject().SetActive(!key.empty());
    if (!key.empty())
        text->SetText(key);
}

void LevelCaptionMediator::OnRegister() {
    connection = Context::SignalConnection(*gameplayLoaded, [this](const LevelID& level) {
        // The cast gives null for a missing level as well as for another kind of entry, and both
        // end in an empty key and a hidden line.
        const auto* record =
            dynamic_cast<const SerializedLevelModel*>(levelPacksConfig->GetLevel(level.first, level.second));
        std::string key = record != nullptr && !record->name.empty() ? LevelCaptionView::CaptionKey(record->name) : "";
        if (!key.empty() && localizationModel->GetString(key, "").empty())
            key.clear();
        view->SetCaption(key);
    });
}

void RestartButtonMediator::OnClick() {
    // Reaches RestartLevel through RestartGameplayCommand; a source is given, so it replaces the
    // one the level was started from.
    restartGameplay->Dispatch(Analytics::GameStartSource::GameplayRestart);
}

} // namespace Loomkit::Gameplay::UI

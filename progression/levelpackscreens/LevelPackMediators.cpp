/*
 * Ties the pack screens to the progress models, the signals and the button pools. A change of
 * progress or a level start makes cards and level buttons read their state from the models again.
 * A press on an unlocked card dispatches the show signal, which LevelPackMediator answers by
 * filling the panel with pooled level buttons; a press on one of those loads its level, switches
 * the tab and dispatches the hide signal. The cards are made over several frames by WarmUp, or at
 * once when their tab starts to show, and both ways go through Fill.
 */
#include "progression/levelpackscreens/LevelPackMediators.h"

#include "engine/app/FrameLoop.h"
#include "engine/app/Screen.h"
#include "engine/base/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/api/IAudioPlayer.h"
#include "framework/api/LoomApi.h"
#include "framework/runtime/RoutineManager.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/gameplay/GameplayModel.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "progression/levelpacks/StarPackModel.h"
#include "progression/levelpackscreens/LevelPackFactories.h"

namespace Loomkit::LevelPacks {

// Each callback holds its own copy of `refresh` and drops the event's arguments, so a listener
// reads its whole state again whichever level changed.
void ProgressSubscription::Connect(LevelPacksModel& levelsModel, StarPackModel& starsModel,
                                   Gameplay::GameplayLoadedSignal& loaded, std::function<void()> refresh) {
    levelsHandle = levelsModel.OnRefresh.Add([refresh](std::int32_t, std::int32_t) { refresh(); });
    starsHandle = starsModel.OnRefresh.Add([refresh](std::int32_t) { refresh(); });
    loadedConnection = Context::SignalConnection(loaded, [refresh](Gameplay::LevelID) { refresh(); });
}

void LevelPackInfoMediator::OnRegister() {
    progress.Connect(*levelPacksModel, *starPackModel, *gameplayLoaded, [this] { Refresh(); });
    enabledHandle = view->OnEnabled.Add([this] { Refresh(); });
    refreshHandle = view->OnRefresh.Add([this] { Refresh(); });
    // Covers a card that got its pack before this mediator was listening; its OnRefresh has
    // already gone by.
    Refresh();
}

int LevelPackInfoMediator::CollectedStars(int packID) const {
    // The star pack's levels award no stars of their own: each completed one counts as its star.
    if (packID == StarPack::ID)
        return starPackModel ? starPackModel->NumCompletedLevels() : 0;
    return levelPacksModel->NumCollectedStars(packID);
}

void LevelPackInfoMediator::Refresh() {
    const int packID = view->PackID();
    if (packID < 0)
        return; // a card not filled yet (the pool's waiting copies, an unopened panel)
    // The setters count on the totals that the view's SetData stored, which is why an unfilled
    // card returns above.
    view->SetLevelsCompleted(levelPacksModel->NumCompletedLevels(packID));
    view->SetStarsCollected(CollectedStars(packID));
    view->SetUnlocked(levelPacksModel->IsPackUnlocked(packID));
    view->SetActive(Api::LoomApi::currentLevel.first == packID);
}

// The screen rectangle is measured from the top edge, so the centre is flipped to count from the
// bottom. On a screen 1920 high, a card at y 400 with height 200 has its centre at 1920 - 500 =
// 1420; a canvas scale of 2 makes that 710 canvas units. Without a canvas, or with a scale of 0,
// the pixel value is returned.
float LevelPackButtonMediator::CardPosition(const Loom::RectTransform& card) {
    const Loom::Rect screen = card.GetScreenRect();
    const float centre = static_cast<float>(Loom::Screen::Height()) - (screen.y + screen.height * 0.5f);
    Loom::Canvas* canvas = card.GetCanvas();
    const float scale = canvas ? canvas->GetScaleFactor() : 1.0f;
    return scale > 0.0f ? centre / scale : centre;
}

// The lock is asked of the model at the moment of the press, not taken from what the card shows.
void LevelPackButtonMediator::OnClick() {
    const int packID = view->PackID();
    if (levelPacksModel->IsPackUnlocked(packID)) {
        const auto* rect = view->GameObject().GetComponent<Loom::RectTransform>();
        showLevelPack->Dispatch(packID, rect ? CardPosition(*rect) : 0.0f);
    } else {
        showLevelPackLocked->Dispatch(packID);
    }
}

void LevelPacksMediator::OnRegister() {
    packIDs = levelPackButtonFactory->PackIDs();
    showingConnection = Context::SignalConnection(*tabShowing, [this](Tabs::TabType tab) {
        if (tab != Tabs::TabType::LevelPacks)
            return;
        Fill(packIDs.size());
        // The level buttons go on being made during the slide, before a pack can be pressed.
        startNow = true;
    });
    // Only the first board matters here, so the connection drops itself once the flag is set.
    loadedConnection = Context::SignalConnection(*gameplayLoaded, [this](Gameplay::LevelID) {
        boardLoaded = true;
        loadedConnection.Reset();
    });
    warmUp = Runtime::RoutineManager::StartRoutine(WarmUp());
}

void LevelPacksMediator::OnRemove() {
    // The routine works on this mediator's members, so it must not be resumed after the mediator
    // is gone.
    Runtime::RoutineManager::StopRoutine(warmUp);
}

// Two waits run in turn: for the first board, at most 2 s, then a further 0.5 s. With no board at
// all the first card therefore comes about 2.5 s after the start. `startNow` ends either wait; by
// then the tab handler has made all the cards, so Fill(1) returns true at once and only the level
// buttons remain.
Loom::Routine LevelPacksMediator::WarmUp() {
    const Loom::FrameLoop& loop = Loom::FrameLoop::Main();
    const double latest = loop.GameTime() + WARM_UP_LATEST;
    while (!boardLoaded && !startNow && loop.GameTime() < latest)
        co_await Loom::NextFrame();
    const double start = loop.GameTime() + WARM_UP_DELAY;
    while (!startNow && loop.GameTime() < start)
        co_await Loom::NextFrame();
    while (!Fill(1))
        co_await Loom::NextFrame();
    while (levelButtonFactory->Prewarm(LEVEL_BUTTONS_PER_FRAME))
        co_await Loom::NextFrame();
}

// `nextCard` survives between calls, so WarmUp and the tab handler can both call this without
// making a card twice: after two single steps, a call for all cards starts at the third. A count
// beyond the end is cut off by the loop, and once `filled` is set, further calls do nothing.
bool LevelPacksMediator::Fill(std::size_t count) {
    if (filled)
        return true;
    std::vector<LevelPackButton*> cards;
    for (; count > 0 && nextCard < packIDs.size(); --count)
        cards.push_back(&levelPackButtonFactory->GetInstance(packIDs[nextCard++]));
    view->SetButtons(cards);
    if (nextCard < packIDs.size())
        return false;
    filled = true;
    const int numPacks = levelPacksConfig->NumPacks();
    // Scrolls once, after the last card is in. Pack 3 of 12 gives 0.25; the check avoids dividing
    // by zero when there are no ordinary packs.
    if (numPacks > 0)
        view->SetScrollPosition(static_cast<float>(levelPacksModel->CurrentPack()) / static_cast<float>(numPacks));
    return true;
}

void HomeStarsMediator::OnRegister() {
    refreshHandle = levelPacksModel->OnRefresh.Add([this](std::int32_t, std::int32_t) { Refresh(); });
    Refresh();
}

void HomeStarsMediator::Refresh() {
    view->SetTotal(levelPacksConfig->TotalStars());
    view->SetStars(levelPacksModel->NumCollectedStars());
}

void LevelPackMediator::OnRegister() {
    showConnection =
        Context::SignalConnection(*showLevelPack, [this](int packID, float posY) { OnShow(packID, posY); });
    hideConnection = Context::SignalConnection(*hideLevelPack, [this] { OnHide(); });
    tabConnection = Context::SignalConnection(*tabShown, [this](Tabs::TabType tab) { OnTabShown(tab); });
    // The buttons go back to the pool when the panel's object is disabled, not in OnHide, so a
    // hide that leaves the object enabled for a while keeps them in place.
    disabledHandle = view->OnDisabled.Add([this] { ReleaseButtons(); });
    view->Hide(false);
}

void LevelPackMediator::OnShow(int packID, float posY) {
    const LevelPackData* pack = levelPacksConfig->GetPack(packID);
    if (!pack) {
        Loom::Log::Error("[LevelPacks] No pack " + std::to_string(packID) + " to show");
        return;
    }
    // Filling the panel's card also dispatches its OnRefresh, so a listener brings in this pack's
    // progress before the panel is shown.
    LevelPackButtonFactory::SetData(view->LevelPackInfo(), *pack, packID);
    view->SetStarPackMode(packID == StarPack::ID);
    view->Show(posY, true);
    view->SetLevelButtons(levelButtonFactory->GetButtons(packID));
    PlayWindowSound();
}

void LevelPackMediator::OnHide() {
    if (view->Hide(true))
        PlayWindowSound();
}

// Closes the panel when another tab has come up. The sound depends on the result of Hide, so this
// and OnHide can both run for one closing without each playing it regardless.
void LevelPackMediator::OnTabShown(Tabs::TabType tab) {
    if (tab != Tabs::TabType::LevelPacks && view->Hide(false))
        PlayWindowSound();
}

void LevelPackMediator::ReleaseButtons() {
    for (LevelButton* button : view->levelButtons)
        levelButtonFactory->ReleaseInstance(*button);
    // Emptying the list keeps a second disable from releasing the same buttons again.
    view->levelButtons.clear();
}

void LevelPackMediator::PlayWindowSound() {
    audioPlayerModel->PlaySfx(audioClipsConfig->window, 0.0f);
}

void LevelButtonMediator::OnRegister() {
    LoomButtonMediator::OnRegister();
    refreshHandle = view->OnRefresh.Add([this] { Refresh(); });
    progress.Connect(*levelPacksModel, *starPackModel, *gameplayLoaded, [this] { Refresh(); });
    Refresh();
}

void LevelButtonMediator::Refresh() {
    const int packID = view->PackID();
    const int levelID = view->LevelID();
    view->SetUnlocked(levelPacksModel->IsLevelUnlocked(packID, levelID));
    // Pack and level must both match, as level ids start from 0 in every pack.
    view->SetActive(Api::LoomApi::currentLevel == Api::LoomApi::Level{packID, levelID});
    if (packID == StarPack::ID)
        view->SetStars(levelPacksModel->IsLevelCompleted(packID, levelID) ? 1 : 0);
    else
        view->SetStars(levelPacksModel->NumCollectedStars(packID, levelID));
}

namespace {
// A free function that gets its pointers and the level by value: the steps take 0.25 s in all,
// during which the pressed button may return to the pool or be given another level. It therefore
// uses nothing of the mediator or its view after the start.
Loom::Routine GoToGameplay(Gameplay::GameplayModel* gameplay, Tabs::ShowTabSignal* showTab,
                           HideLevelPackSignal* hideLevelPack, Gameplay::LevelID level) {
    gameplay->LoadLevel(level, false, Analytics::GameStartSource::LevelButton);
    co_await Loom::WaitForSeconds(LevelButtonMediator::SHOW_TAB_DELAY);
    showTab->Dispatch(Tabs::TabType::Gameplay);
    co_await Loom::WaitForSeconds(LevelButtonMediator::HIDE_PACK_DELAY);
    hideLevelPack->Dispatch();
}
} // namespace

void LevelButtonMediator::OnClick() {
    const int packID = view->PackID();
    const int levelID = view->LevelID();
    // A locked button can still receive a press, so the lock is checked here and the press
    // ignored.
    if (!levelPacksModel->IsLevelUnlocked(packID, levelID))
        return;
    Runtime::RoutineManager::StartRoutine(GoToGameplay(gameplayModel, showTab, hideLevelPack, {packID, levelID}));
}

void LoadCloudLevelButtonMediator::OnClick() {
    if (!levelPacksModel) {
        Loom::Log::Error("levelPacksModel is null");
        return;
    }
    levelPacksModel->LoadLastSavedLevel();
}

} // namespace Loomkit::LevelPacks

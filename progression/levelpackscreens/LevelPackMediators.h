#pragma once

#include "engine/base/CallbackList.h"
#include "engine/routine/Routine.h"
#include "framework/api/GameplaySignals.h"
#include "framework/api/IAudioPlayer.h"
#include "framework/audio/AudioClipsConfig.h"
#include "framework/context/LoomMediator.h"
#include "framework/context/LoomSignal.h"
#include "framework/tabs/LevelPackSignals.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/LoomButtonMediator.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/gameplay/GameplayModel.h"
#include "progression/levelpacks/LevelPacksModel.h"
#include "progression/levelpacks/StarPackModel.h"
#include "progression/levelpackscreens/LevelButton.h"
#include "progression/levelpackscreens/LevelPackCard.h"
#include "progression/levelpackscreens/LevelPackFactories.h"
#include "progression/levelpackscreens/LevelPackLocked.h"
#include "progression/levelpackscreens/LevelPackViews.h"

#include <functional>

namespace Loomkit::LevelPacks {

// Every change of progress and every level start: the refresh the pack screens share. Its
// callbacks go with it (a mediator's goes when the mediator is dropped, after OnRemove).
class ProgressSubscription {
public:
    // Replaces an earlier connection.
    void Connect(LevelPacksModel& levels, StarPackModel& stars, Gameplay::GameplayLoadedSignal& loaded,
                 std::function<void()> refresh);

private:
    Loom::Connection levelsHandle;
    Loom::Connection starsHandle;
    Context::SignalConnection loadedConnection;
};

// A card's counters, lock and highlight follow the progress.
class LevelPackInfoMediator : public Context::LoomMediator<LevelPackInfoView> {
public:
    LevelPacksModel* levelPacksModel = nullptr;
    StarPackModel* starPackModel = nullptr;
    Gameplay::GameplayLoadedSignal* gameplayLoaded = nullptr;
    void Inject(Context::Injector& inject) override { inject(levelPacksModel)(starPackModel)(gameplayLoaded); }

    void OnRegister() override;
    void Refresh();

private:
    int CollectedStars(int packID) const;
    ProgressSubscription progress;
    Loom::Connection enabledHandle;
    Loom::Connection refreshHandle;
};

// A press on an unlocked card opens the pack; on a locked one it says why it is locked.
class LevelPackButtonMediator : public UI::LoomButtonMediator<LevelPackButton> {
public:
    LevelPacksModel* levelPacksModel = nullptr;
    ShowLevelPackSignal* showLevelPack = nullptr;
    LevelPackLocked::ShowLevelPackLockedSignal* showLevelPackLocked = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(levelPacksModel)(showLevelPack)(showLevelPackLocked);
    }
    void OnClick() override;
    // The card's centre in canvas units above the bottom edge of the screen.
    static float CardPosition(const Loom::RectTransform& card);
};

// Fills the list with every pack's card once and scrolls to the current pack. The tab is off
// screen while the first board loads, so the list and the level buttons' pool are made after it:
// from WARM_UP_DELAY after the first board is in (or WARM_UP_LATEST after the list was made, when
// no board comes), a card a frame (drawn off screen from the frame it comes; its texts are
// rasterised once they come into view), then
// LEVEL_BUTTONS_PER_FRAME pooled level buttons a frame. When the tab starts to show before that,
// the missing cards are made at once and the buttons go on during the slide.
class LevelPacksMediator : public Context::LoomMediator<LevelPacksView> {
public:
    static constexpr float WARM_UP_DELAY = 0.5f;
    static constexpr float WARM_UP_LATEST = 2.0f;
    static constexpr int LEVEL_BUTTONS_PER_FRAME = 8;

    LevelPackButtonFactory* levelPackButtonFactory = nullptr;
    LevelButtonFactory* levelButtonFactory = nullptr;
    LevelPacksModel* levelPacksModel = nullptr;
    LevelPacksConfig* levelPacksConfig = nullptr;
    Gameplay::GameplayLoadedSignal* gameplayLoaded = nullptr;
    Tabs::TabShowingSignal* tabShowing = nullptr;
    void Inject(Context::Injector& inject) override {
        inject(levelPackButtonFactory)(levelButtonFactory)(levelPacksModel)(levelPacksConfig)(gameplayLoaded)(
            tabShowing);
    }
    void OnRegister() override;
    void OnRemove() override;
    // Whether every card is in the list.
    bool Filled() const { return filled; }

private:
    // Puts the next `count` cards into the list; true once all are in.
    bool Fill(std::size_t count);
    Loom::Routine WarmUp();

    std::vector<int> packIDs;
    std::size_t nextCard = 0;
    bool filled = false;
    bool boardLoaded = false;
    bool startNow = false;
    Context::SignalConnection loadedConnection;
    Context::SignalConnection showingConnection;
    Loom::RoutineHandle warmUp;
};

// Collected out of all stars.
class HomeStarsMediator : public Context::LoomMediator<HomeStarsView> {
public:
    LevelPacksModel* levelPacksModel = nullptr;
    LevelPacksConfig* levelPacksConfig = nullptr;
    void Inject(Context::Injector& inject) override { inject(levelPacksModel)(levelPacksConfig); }
    void OnRegister() override;
    void Refresh();

private:
    Loom::Connection refreshHandle;
};

// Opens and closes the pack panel, fills it with pooled level buttons and gives them back.
class LevelPackMediator : public Context::LoomMediator<LevelPackView> {
public:
    ShowLevelPackSignal* showLevelPack = nullptr;
    HideLevelPackSignal* hideLevelPack = nullptr;
    Tabs::TabShownSignal* tabShown = nullptr;
    LevelPacksConfig* levelPacksConfig = nullptr;
    LevelButtonFactory* levelButtonFactory = nullptr;
    Api::IAudioPlayer* audioPlayerModel = nullptr;
    Audio::AudioClipsConfig* audioClipsConfig = nullptr;
    void Inject(Context::Injector& inject) override {
        inject(showLevelPack)(hideLevelPack)(
            tabShown)(levelPacksConfig)(levelButtonFactory)(audioPlayerModel)(audioClipsConfig);
    }
    void OnRegister() override;

private:
    void OnShow(int packID, float posY);
    void OnHide();
    void OnTabShown(Tabs::TabType tab);
    void ReleaseButtons();
    void PlayWindowSound();

    Context::SignalConnection showConnection;
    Context::SignalConnection hideConnection;
    Context::SignalConnection tabConnection;
    Loom::Connection disabledHandle;
};

// A level button's lock, highlight and stars follow the progress; a press on an unlocked level
// starts it and brings the board's tab back.
class LevelButtonMediator : public UI::LoomButtonMediator<LevelButton> {
public:
    // After the load is asked for, the board's tab slides in; once it moved, the panel closes.
    static constexpr float SHOW_TAB_DELAY = 0.05f;
    static constexpr float HIDE_PACK_DELAY = 0.2f;

    LevelPacksModel* levelPacksModel = nullptr;
    StarPackModel* starPackModel = nullptr;
    Gameplay::GameplayLoadedSignal* gameplayLoaded = nullptr;
    Gameplay::GameplayModel* gameplayModel = nullptr;
    Tabs::ShowTabSignal* showTab = nullptr;
    HideLevelPackSignal* hideLevelPack = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(levelPacksModel)(starPackModel)(gameplayLoaded)(gameplayModel)(showTab)(hideLevelPack);
    }
    void OnRegister() override;
    void OnClick() override;
    void Refresh();

private:
    ProgressSubscription progress;
    Loom::Connection refreshHandle;
};

class CloseLevelPackButtonMediator : public UI::LoomButtonMediator<CloseLevelPackButton> {
public:
    HideLevelPackSignal* hideLevelPack = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(hideLevelPack);
    }
    void OnClick() override { hideLevelPack->Dispatch(); }
};

class LoadCloudLevelButtonMediator : public UI::LoomButtonMediator<LoadCloudLevelButton> {
public:
    LevelPacksModel* levelPacksModel = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(levelPacksModel);
    }
    void OnClick() override;
};

} // namespace Loomkit::LevelPacks

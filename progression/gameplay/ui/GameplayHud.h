#pragma once

#include "engine/base/Color.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/context/LoomMediator.h"
#include "framework/context/LoomSignal.h"
#include "framework/context/LoomView.h"
#include "framework/localization/LocalizationModel.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomButtonMediator.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/gameplay/GameplayFlowSignals.h"

#include <string>
#include <vector>

namespace Loom {
class CanvasGroup;
class RectTransform;
} // namespace Loom

// The head-up display over the board: the level's name, its stars, the restart and hints
// buttons while a level is played, and after a win the touch-anywhere layer that opens the result.
namespace Loomkit::Gameplay::UI {

// The button group and the touch-anywhere layer.
class GameplayUIView : public Context::LoomView {
public:
    static constexpr float SHOWN_Y = 130.0f;
    static constexpr float DURATION = 0.25f;

    Loom::RectTransform* buttons = nullptr;
    Loom::SceneObject* touchAnywhereGO = nullptr;
    // The level's name, stars and caption: out of sight while the result window (which shows the
    // name itself) is open, so nothing of the display lies under it, and back with the next load.
    std::vector<Loom::CanvasGroup*> topRows;
    // Starts true, so the gameplay tab counts as open until a tab signal says otherwise.
    bool gameplayTab = true;
    bool gameplayWon = false;

    void SetGameplayTab(bool value);
    void SetGameplayWon(bool value);
    void ShowTopRows(bool shown);
    void ShowButtons();
    void HideButtons();

private:
    void Refresh();
    Loom::Tween hintShow;
};

class GameplayUIMediator : public Context::LoomMediator<GameplayUIView> {
public:
    Tabs::TabShownSignal* tabShown = nullptr;
    GameplayWonSignal* gamepalyWon = nullptr;
    GameplayLoadedSignal* gameplayLoaded = nullptr;
    LoadingGameplaySignal* loadingGameplay = nullptr;
    void Inject(Context::Injector& inject) override { inject(tabShown)(gamepalyWon)(gameplayLoaded)(loadingGameplay); }
    void OnRegister() override;
    void OnRemove() override;

private:
    Context::SignalConnection tabConnection, wonConnection, loadedConnection, loadingConnection;
};

// One star symbol: a filled star while its star is collected, an outlined one while it is not.
class GameplayStar : public Loom::Component {
public:
    static constexpr float PULSE_SCALE = 1.5f;
    // Half of the pulse, so lighting a star takes 0.3 seconds in all.
    static constexpr float PULSE_HALF = 0.15f;

    // The image that shows the symbol, and the icon files it shows (left as they are when empty).
    Loom::SvgImage* picture = nullptr;
    std::string activePicture;
    std::string inactivePicture;
    Loom::Color inactiveColor = Loom::Color::White();
    Loom::Color activeColor = Loom::Color::White();
    // SetActive returns early when asked for the state held here, so the picture's look in the
    // scene has to match the starting value.
    bool isActive = false;

    void SetActive(bool active);

private:
    void Show(const std::string& file, Loom::Color color);
};

class GameplayStarsView : public Context::LoomView {
public:
    // Not owned: these are components of child objects, collected when the view awakes, so a child
    // added later is not among them.
    std::vector<GameplayStar*> stars;
    void SetStars(int collected, int maxStars);

protected:
    void ViewAwake() override;
};

// The coming level's stars show from the moment its load begins (none are collected yet).
class GameplayStarsMediator : public Context::LoomMediator<GameplayStarsView> {
public:
    StarsChangedSignal* starsChanged = nullptr;
    GameplayLoadedSignal* gameplayLoaded = nullptr;
    LoadingGameplaySignal* loadingGameplay = nullptr;
    LevelPacks::LevelPacksConfig* levelPacksConfig = nullptr;
    void Inject(Context::Injector& inject) override {
        inject(starsChanged)(gameplayLoaded)(loadingGameplay)(levelPacksConfig);
    }
    void OnRegister() override;
    void OnRemove() override;

private:
    void ShowLevel(const LevelID& level);
    Context::SignalConnection starsConnection, loadedConnection, loadingConnection;
};

// The level's name ("3-12", "★-5").
class LevelNumberView : public Context::LoomView {
public:
    Loom::Text* text = nullptr;
    void SetLevelName(const std::string& levelName);
};

// The coming level's name shows from the moment its load begins.
class LevelNumberMediator : public Context::LoomMediator<LevelNumberView> {
public:
    GameplayLoadedSignal* gameplayLoaded = nullptr;
    LoadingGameplaySignal* loadingGameplay = nullptr;
    void Inject(Context::Injector& inject) override { inject(gameplayLoaded)(loadingGameplay); }
    void OnRegister() override;
    void OnRemove() override {
        connection = {};
        loadingConnection = {};
    }

private:
    Context::SignalConnection connection, loadingConnection;
};

// One short line under the stars that says what to do on a tutorial and on the first level of each
// kind of cell: the text of the key named after the level's record ("first-drag" gives
// IDS_CAPTION_FIRST_DRAG), hidden on levels whose record has no such text and on generated ones.
class LevelCaptionView : public Context::LoomView {
public:
    Loom::Text* text = nullptr;
    // The key, or empty to hide the line.
    void SetCaption(const std::string& key);
    static std::string CaptionKey(const std::string& recordName);
};

class LevelCaptionMediator : public Context::LoomMediator<LevelCaptionView> {
public:
    GameplayLoadedSignal* gameplayLoaded = nullptr;
    LevelPacks::LevelPacksConfig* levelPacksConfig = nullptr;
    Localization::LocalizationModel* localizationModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(gameplayLoaded)(levelPacksConfig)(localizationModel); }
    void OnRegister() override;
    void OnRemove() override { connection = {}; }

private:
    Context::SignalConnection connection;
};

// An empty type of its own lets the binder pair this button with its own mediator.
class RestartButton : public Loomkit::UI::LoomButton {};
class RestartButtonMediator : public Loomkit::UI::LoomButtonMediator<RestartButton> {
public:
    RestartGameplaySignal* restartGameplay = nullptr;
    void Inject(Context::Injector& inject) override {
        // The override replaces the base's version, so the base has to be called here to fill its
        // own pointers.
        LoomButtonMediator::Inject(inject);
        inject(restartGameplay);
    }
    void OnClick() override;
};

// The touch-anywhere layer's button: opens the result window (its mediator comes with the result window).
// Its line ("Tap to continue") goes once the result window is open, so nothing stands over the
// window's buttons, and comes back with the next win.
class GameplayContinueButton : public Loomkit::UI::LoomButton {
public:
    Loom::SceneObject* hint = nullptr;
    GameplayUIView* display = nullptr;
    void ShowHint(bool shown);
    // The result window opens: the line and the display's top rows make way for it.
    void MakeWayForResult();
};

} // namespace Loomkit::Gameplay::UI

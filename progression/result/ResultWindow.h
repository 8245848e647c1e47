#pragma once

#include "engine/base/Color.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "framework/api/IAudioPlayer.h"
#include "framework/audio/AudioClipsConfig.h"
#include "framework/context/LoomView.h"
#include "framework/localization/LocalizationModel.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowModel.h"
#include "progression/gameplay/GameplayModel.h"

#include <string>
#include <vector>

namespace Loom {
class RectTransform;
}

// The window after a won level: its name, the stars awarded one by one, the star pack's bar, and
// the ways on (next level, replay, a star level the win opened).
namespace Loomkit::Result {

// One star of the arc: lights up with its own sound.
class ResultStar : public Context::LoomView {
public:
    static constexpr float PULSE_SCALE = 1.5f;
    static constexpr float PULSE_HALF = 0.15f;
    static constexpr float COLOR_TIME = 0.075f;

    Api::IAudioPlayer* audioPlayerModel = nullptr;
    Audio::AudioClipsConfig* audioClipsConfig = nullptr;
    void Inject(Context::Injector& inject) override { inject(audioPlayerModel)(audioClipsConfig); }

    Loom::Color activeColor = Loom::Color::White();
    Loom::Color inactiveColor = Loom::Color::White();
    Loom::Graphic* starImage = nullptr;
    // The sparkles the star gives off as it lights up.
    Loom::UiParticles* particles = nullptr;

    void Animate(int index, float delay);
    void Reset();
    bool IsLit() const { return lit; }

private:
    Loom::Routine AnimateRoutine(int index, float delay);
    Loom::RoutineHandle animation;
    // Private and read through IsLit(), so code outside the star can ask for this state but not
    // change it.
    bool lit = false;
};

// The arc of stars.
class ResultStars : public Context::LoomView {
public:
    float radius = 300.0f;
    float angle = 20.0f;
    float scale = 0.004f;
    float initDelay = 0.4f;
    float starDelay = 0.35f;
    std::vector<ResultStar*> starList;

    void SetAnimation(int stars, int totalStars);
    void Layout();

protected:
    void ViewAwake() override;
    // Layout runs on each late update, not just once, so a change to the values it works from
    // needs no extra call to show.
    void LateUpdate() override { Layout(); }
};

// The bar towards the next star level and its counter.
class StarLevelProgress : public Loom::Component {
public:
    Loomkit::Utils::UI::IntCounter* intCounter = nullptr;
    Loom::RectTransform* progress = nullptr;
    // The bar's full width; taken from the bar's rectangle at the first animation when left 0.
    float fullWidth = 0.0f;
    int totalValue = 0;

    // The parameter totalValue hides the field of the same name; inside the body the field is
    // reached only as this->totalValue.
    void AnimateProgress(int startValue, int endValue, int totalValue, float duration, float delay);

protected:
    void Update() override;
};

// Appears with a punch of its scale.
class PlayStarLevelButton : public Loomkit::UI::LoomButton {
public:
    static constexpr float PUNCH_SCALE = 0.1f;
    static constexpr float PUNCH_DURATION = 0.2f;
    static constexpr int PUNCH_OSCILLATIONS = 10;
    static constexpr float PUNCH_ELASTICITY = 1.0f;

    // Starts at -1, below the level indices, which count from 0, so a button that was not set up
    // does not point at the first level.
    int levelID = -1;

protected:
    void OnEnable() override;
};

// These two add nothing to LoomButton but a type of their own. The mediators below are templates
// on the button type, so this is what tells a click on one from a click on the other.
class ResultContinueButton : public Loomkit::UI::LoomButton {};
class ResultRestartButton : public Loomkit::UI::LoomButton {};

class ResultWindow : public Windows::Window {
public:
    ResultStars* resultStars = nullptr;
    // The celebration burst once the stars are awarded.
    Loom::UiParticles* particles = nullptr;
    Loom::Text* levelName = nullptr;
    Loom::SceneObject* continueVariant = nullptr;
    Loom::SceneObject* restartVariant = nullptr;
    Loom::SceneObject* starModuleGO = nullptr;
    StarLevelProgress* starLevelProgress = nullptr;
    PlayStarLevelButton* playStarLevelButton = nullptr;
    Loom::SceneObject* wellDoneGO = nullptr;
    Loom::SceneObject* doBetterGO = nullptr;

    void Initialize(const std::string& levelName, int stars, int totalStars, int startValue, int endValue,
                    int totalValue, int starLevelID);
    void PlayParticles();
    void ShowPlayButton();
    // A win that finished its pack says what it opened, in the place of "Well done!".
    void ShowPackDone(const std::string& message);

private:
    std::string wellDoneText;

protected:
    // It leaves straight down, under the next level coming in.
    std::unique_ptr<Windows::IWindowAnimation> GetAnimation() override;
};

// Fills the window from the gameplay flow's last win.
class ResultWindowConstructor : public Windows::IWindowConstructor<ResultWindow> {
public:
    Gameplay::GameplayModel* gameplayModel = nullptr;
    Localization::LocalizationModel* localizationModel = nullptr;
    void Inject(Context::Injector& inject) { inject(gameplayModel)(localizationModel); }
    Gameplay::GameplayWinData* Data() const { return gameplayModel->winData(); }
    void Construct(ResultWindow& window) override;
    // What finishing the pack of this win opened ("Pack II unlocked!"), or empty when the win did
    // not finish an ordinary pack (its last level won with every level of it completed).
    static std::string PackDoneMessage(LevelPacks::LevelPacksModel& packs, Localization::LocalizationModel& texts,
                                       int packID, int levelID);
};

class ResultContinueButtonMediator : public Loomkit::UI::LoomButtonMediator<ResultContinueButton> {
public:
    Gameplay::ContinueGameplaySignal* continueGameplay = nullptr;
    Windows::WindowModel* windowModel = nullptr;
    void Inject(Context::Injector& inject) override {
        // This override replaces the base version, so the base must be called explicitly; without
        // the call, what LoomButtonMediator injects for itself would stay unset. The other two
        // button mediators follow the same pattern.
        LoomButtonMediator::Inject(inject);
        inject(continueGameplay)(windowModel);
    }
    void OnClick() override;
};

class ResultRestartButtonMediator : public Loomkit::UI::LoomButtonMediator<ResultRestartButton> {
public:
    Windows::WindowModel* windowModel = nullptr;
    Gameplay::RestartGameplaySignal* restartGameplay = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        // The order here differs from the continue mediator's without effect: the injector is
        // handed only the pointers, so their types decide what each one receives.
        inject(windowModel)(restartGameplay);
    }
    void OnClick() override;
};

// Holds no level of its own: the level to load is the levelID kept on the button.
class PlayStarLevelButtonMediator : public Loomkit::UI::LoomButtonMediator<PlayStarLevelButton> {
public:
    Gameplay::LoadGameplaySignal* loadGameplay = nullptr;
    Windows::WindowModel* windowModel = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(loadGameplay)(windowModel);
    }
    void OnClick() override;
};

} // namespace Loomkit::Result

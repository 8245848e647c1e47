#pragma once

#include "framework/analytics/IAnalyticsService.h"
#include "framework/context/LoomMediator.h"
#include "framework/context/LoomView.h"
#include "framework/tabs/TabModel.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomButtonMediator.h"
#include "services/backtogame/BackToGameModel.h"

namespace Loom {
class SceneObject;
}

namespace Loomkit::BackToGame {

// The prompt that offers the way back to the board: it slides up into its authored place and fades in,
// and slides down out of view and fades out, taking touches only while shown.
class BackToGameView : public Context::LoomView {
public:
    static constexpr float DURATION = 0.25f;
    // How far below its place the hidden prompt waits.
    static constexpr float HIDDEN_OFFSET = 300.0f;
    static constexpr float OVERSHOOT = 3.0f;

    // The prompt's authored anchored vertical position, read at the first Show or Hide.
    float startY = 0.0f;
    bool cached = false;

    void Show(bool animate);
    void Hide(bool animate);

private:
    void Cache();
    void MoveTo(bool shown, bool animate);
};

class BackToGameButton : public UI::LoomButton {};
class CloseBackToGameButton : public UI::LoomButton {};

class BackToGameMediator : public Context::LoomMediator<BackToGameView> {
public:
    ShowBackToGameSignal* showBackToGame = nullptr;
    HideBackToGameSignal* hideBackToGame = nullptr;
    void Inject(Context::Injector& inject) override { inject(showBackToGame)(hideBackToGame); }
    void OnRegister() override;
    void OnRemove() override;

private:
    Context::SignalConnection shown;
    Context::SignalConnection hidden;
};

// Back to the board: logged, the prompt hidden, the gameplay tab shown.
class BackToGameButtonMediator : public UI::LoomButtonMediator<BackToGameButton> {
public:
    Tabs::ShowTabSignal* showTab = nullptr;
    HideBackToGameSignal* hideBackToGame = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    Tabs::TabModel* tabModel = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(showTab)(hideBackToGame)(analyticsService)(tabModel);
    }
    void OnClick() override;
};

// Closes the prompt: logged and hidden.
class CloseBackToGameButtonMediator : public UI::LoomButtonMediator<CloseBackToGameButton> {
public:
    HideBackToGameSignal* hideBackToGame = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    Tabs::TabModel* tabModel = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(hideBackToGame)(analyticsService)(tabModel);
    }
    void OnClick() override;
};

// The prompt as the framework scene places it, at the bottom of `parent` above the tab bar: a pill with
// "Back to the game" (BackToGameButton) and a close button (CloseBackToGameButton).
Loom::SceneObject& BuildBackToGamePrompt(Loom::SceneObject& parent, float bottom);

} // namespace Loomkit::BackToGame

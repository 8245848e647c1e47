#pragma once

#include "economy/economy/EconomyModel.h"
#include "engine/base/Color.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/context/LoomSignal.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomButtonMediator.h"
#include "gameplay/levelpacks/LevelPacksConfig.h"
#include "progression/gameplay/HintsModel.h"

namespace Loom {
class Image;
class Text;
} // namespace Loom

namespace Loomkit::Gameplay::UI {

// The head-up display's hints button: the balance on a badge, a brighter background while the hint
// display is on.
class HintsButton : public Loomkit::UI::LoomButton {
public:
    static constexpr float ACTIVE_ALPHA = 0.35f;
    static constexpr float INACTIVE_ALPHA = 0.17f;

    Loom::Image* background = nullptr;
    Loom::Text* numHintsText = nullptr;
    // The badge behind the count, shown with it.
    Loom::SceneObject* countBadge = nullptr;
    // The background's look with an empty balance and with hints to spend.
    Loom::Color normalBackround = Loom::Color::White();
    Loom::Color countBackround = Loom::Color::White();

    // The count shows only above 0.
    void SetHintCount(int count);
    void SetBackgroundAlpha(float alpha);
};

class HintsButtonMediator : public Loomkit::UI::LoomButtonMediator<HintsButton> {
public:
    Economy::EconomyModel* economyModel = nullptr;
    GameplayLoadedSignal* gameplayLoaded = nullptr;
    LevelPacks::LevelPacksConfig* levelPacksConfig = nullptr;
    ToggleHintSignal* toggleHint = nullptr;
    HintsCTARefreshSignal* hintsCTARefresh = nullptr;
    HintsModel* hintsModel = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(economyModel)(gameplayLoaded)(
            levelPacksConfig)(toggleHint)(hintsCTARefresh)(hintsModel)(analyticsService);
    }

    void OnRegister() override;
    void OnClick() override;

private:
    void OnHintsRefresh();
    void OnGameplayLoaded(const LevelID& level);
    void OnHintsCTARefresh(bool cta);
    void RefreshActive();

    Loom::Connection hintsRefreshHandle;
    Context::SignalConnection loadedConnection, ctaConnection;
};

} // namespace Loomkit::Gameplay::UI

#pragma once

#include "economy/dailybonus/DailyBonusModel.h"
#include "economy/economy/EconomyConfig.h"
#include "engine/base/Color.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "framework/analytics/IAnalyticsService.h"
#include "framework/context/LoomView.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/ui/UIColorConfig.h"
#include "framework/windows/CloseWindowButton.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowModel.h"

#include <functional>
#include <string>
#include <vector>

namespace Loom {
class Image;
class Text;
class Transform;
class RectTransform;
} // namespace Loom

namespace Loomkit::DailyBonus {

// The row of day markers over a progress bar: the days claimed before today in the active colour.
class DailyBonusTimeline : public Loom::Component {
public:
    static constexpr float ANIMATION_DURATION = 0.2f;
    static constexpr float MARKER_DELAY = 0.1f;
    static constexpr float MARKER_GROWTH = 1.7f;

    // The template of one day marker (an image at its root) and where the markers go.
    Loom::Template dayBulletTemplate;
    Loom::SceneObject* dayBulletContainer = nullptr;
    // A filled image: the share of the bar that shows.
    Loom::Image* progress = nullptr;
    std::vector<Loom::Image*> bullets;
    int day = 0;
    int totalDays = 0;
    Loom::Color activeColor = Loom::Color::White();

    // `d` days were claimed before today.
    void SetData(int d, int totalDays, Loom::Color activeColor);
    // Today's marker lights and the bar fills up to it.
    void AnimateNextDay();
    // The bar's share for `d` days (an empty bar below 0).
    float FillFor(int d) const;
};

// A hints reward: "x3".
class HintsReward : public Loom::Component {
public:
    Loom::Text* amountText = nullptr;
};

// A skin reward: the skin's picture.
class SkinReward : public Loom::Component {
public:
    Loom::Image* container = nullptr;
};

// The window that offers today's bonus: the timeline steps on to today, then the reward bursts in.
class DailyBonusWindow : public Windows::Window {
public:
    static constexpr float START_DELAY = 0.5f;
    static constexpr float REWARD_DELAY = 0.3f;
    static constexpr float REWARD_DURATION = 0.2f;
    static constexpr float CIRCLE_DURATION = 0.5f;
    static constexpr float CIRCLE_SCALE = 5.0f;

    DailyBonusTimeline* timeline = nullptr;
    Loom::Text* dayText = nullptr;
    Loom::SceneObject* rewardImageContainer = nullptr;
    Loom::Image* animationCircle = nullptr;
    int day = 0;
    Loom::Transform* rewardTransform = nullptr;

    void SetData(int day, int totalDays, Loom::Transform* rewardTransform, Loom::Color activeColor);

protected:
    void OnShow() override;
    void ViewDestroyed() override;

private:
    Loom::Sequence animation;
    bool animated = false;
};

// Makes the reward visuals from their templates.
class DailyBonusRewardFactory : public Context::LoomView {
public:
    Economy::EconomyConfig* economyConfig = nullptr;
    void Inject(Context::Injector& inject) override { inject(economyConfig); }

    Loom::Template hintsRewardTemplate;
    Loom::Template skinRewardTemplate;
    // The picture of a skin by its id (a preview drawn from its colour scheme); none leaves it plain.
    std::function<void(Loom::Image&, const std::string& skinID)> showSkin;

    // The visual for an entry, made under `parent`; none for an unknown kind.
    Loom::Transform* CreateReward(const DailyBonusRewardData& data, Loom::SceneObject& parent);
};

class DailyBonusWindowConstructor : public Windows::IWindowConstructor<DailyBonusWindow> {
public:
    DailyBonusModel* dailyBonusModel = nullptr;
    UI::UIColorConfig* uiColorConfig = nullptr;
    DailyBonusRewardFactory* rewardFactory = nullptr;
    void Inject(Context::Injector& inject) { inject(dailyBonusModel)(uiColorConfig)(rewardFactory); }
    void Construct(DailyBonusWindow& window) override;
};

class ClaimDailyBonusButton : public Windows::CloseWindowButton {};

class ClaimDailyBonusButtonMediator : public UI::LoomButtonMediator<ClaimDailyBonusButton> {
public:
    Windows::WindowModel* windowModel = nullptr;
    DailyBonusModel* dailyBonusModel = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(windowModel)(dailyBonusModel)(analyticsService);
    }
    void OnClick() override;
};

} // namespace Loomkit::DailyBonus

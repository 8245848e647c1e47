/*
 * Shows today's bonus and carries the click through to the claim. Construct takes the entry from
 * the model, has the factory make its visual and passes both to the window's SetData, which sets
 * the scene as it stood before today. OnShow then plays the step to today and reveals the reward,
 * so the data has to be set before its callbacks run. The button's mediator claims the entry and
 * hides the window.
 */
#include "economy/dailybonus/DailyBonusViews.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/analytics/AnalyticsEvent.h"

#include <algorithm>

namespace Loomkit::DailyBonus {

// The first marker stands at 0 and the last at 1, so N days span N - 1 gaps: with 7 days, d = 3
// gives 3 / 6 = 0.5. Fewer than two days would leave nothing to divide by.
float DailyBonusTimeline::FillFor(int d) const {
    if (totalDays < 2)
        return d > 0 ? 1.0f : 0.0f;
    return std::clamp(static_cast<float>(d) / static_cast<float>(totalDays - 1), 0.0f, 1.0f);
}

void DailyBonusTimeline::SetData(int d, int total, Loom::Color color) {
    day = d;
    totalDays = total;
    activeColor = color;
    // The bar reaches the last claimed marker, whose index is d - 1; with nothing claimed, -1
    // clamps to an empty bar.
    if (progress)
        progress->fillAmount = FillFor(d - 1);
    // Old markers go first, so setting the data again does not add a second row.
    for (Loom::Image* bullet : bullets)
        bullet->GameObject().Destroy();
    bullets.clear();
    if (!dayBulletContainer || !dayBulletTemplate.IsValid())
        return;
    for (int i = 0; i < totalDays; ++i) {
        Loom::SceneObject& marker = dayBulletTemplate.Instantiate(dayBulletContainer);
        marker.GetTransform().SetLocalScale(1.0f);
        auto* image = marker.GetComponent<Loom::Image>();
        if (!image)
            continue;
        image->SetColor(i < d ? activeColor : Loom::Color::White());
        bullets.push_back(image);
    }
}

void DailyBonusTimeline::AnimateNextDay() {
    const int d = day;
    if (progress) {
        // The tween calls these lambdas after this method has returned, so they capture a copy of
        // the image pointer.
        Loom::Image* bar = progress;
        Loom::Tween::To([bar] { return bar->fillAmount; }, [bar](float v) { bar->fillAmount = v; }, FillFor(d),
                        ANIMATION_DURATION);
    }
    // Markers count from 0, so after 2 claimed days index 2 is today's, the third. The check also
    // covers a timeline without markers.
    if (d >= 0 && d < static_cast<int>(bullets.size())) {
        Loom::Image& marker = *bullets[static_cast<std::size_t>(d)];
        Loom::Tween::ScaleTo(marker.GameObject().GetTransform(), MARKER_GROWTH, ANIMATION_DURATION)
            .SetDelay(MARKER_DELAY)
            .SetEase(Loom::Ease::OutBack);
        Loom::Tween::ColorTo(marker, activeColor, ANIMATION_DURATION).SetDelay(MARKER_DELAY);
    }
    // Each call moves on a day, so a second one would light the next marker.
    day += 1;
}

// Here d is today's bonus day, counted from 1, while the timeline wants the days already claimed.
// For day 3 the timeline gets 2 and the text reads "2" until OnShow's animation changes it to "3".
void DailyBonusWindow::SetData(int d, int totalDays, Loom::Transform* reward, Loom::Color activeColor) {
    rewardTransform = reward;
    day = d;
    if (timeline)
        timeline->SetData(d - 1, totalDays, activeColor);
    if (dayText)
        dayText->SetText(std::to_string(d - 1));
    if (rewardTransform && rewardImageContainer) {
        rewardTransform->SetParent(&rewardImageContainer->GetTransform(), false);
        rewardTransform->SetLocalPosition({0.0f, 0.0f, 0.0f});
        // Scaled to nothing, so the reward stays hidden until the animation grows it.
        rewardTransform->SetLocalScale(0.0f);
    }
}

void DailyBonusWindow::OnShow() {
    // The opening plays once per window; showing it again leaves the finished state alone.
    if (std::exchange(animated, true))
        return;
    // The callbacks run later and may outlive the window, so they hold it weakly and check it
    // first.
    Loom::Weak<DailyBonusWindow> self = this;
    animation = Loom::Sequence::Create();
    animation.AppendInterval(START_DELAY).AppendCallback([self] {
        if (!self)
            return;
        if (self->timeline)
            self->timeline->AnimateNextDay();
        if (self->dayText)
            self->dayText->SetText(std::to_string(self->day));
    });
    // The delays add up: the timeline steps at 0.5 and the reward appears at 0.8, just as the
    // marker's 0.1 delay and 0.2 growth end.
    animation.AppendInterval(REWARD_DELAY).AppendCallback([self] {
        if (!self)
            return;
        if (self->rewardTransform)
            Loom::Tween::ScaleTo(*self->rewardTransform, 1.0f, REWARD_DURATION).SetEase(Loom::Ease::OutBack);
        if (self->animationCircle) {
            Loom::Tween::ScaleTo(self->animationCircle->GameObject().GetTransform(), CIRCLE_SCALE, CIRCLE_DURATION);
            Loom::Tween::FadeTo(*self->animationCircle, 0.0f, CIRCLE_DURATION).SetEase(Loom::Ease::InQuad);
        }
    });
}

void DailyBonusWindow::ViewDestroyed() {
    // Stops the pending steps before the base class tears the view down.
    animation.Kill();
    Window::ViewDestroyed();
}

Loom::Transform* DailyBonusRewardFactory::CreateReward(const DailyBonusRewardData& data, Loom::SceneObject& parent) {
    switch (data.type) {
    case DailyBonusRewardType::Hints: {
        if (!hintsRewardTemplate.IsValid())
            return nullptr;
        Loom::SceneObject& made = hintsRewardTemplate.Instantiate(&parent);
        if (auto* reward = made.GetComponent<HintsReward>(); reward && reward->amountText)
            reward->amountText->SetText("x" + std::to_string(data.hintsAmount));
        return &made.GetTransform();
    }
    case DailyBonusRewardType::Skin: {
        if (!skinRewardTemplate.IsValid())
            return nullptr;
        Loom::SceneObject& made = skinRewardTemplate.Instantiate(&parent);
        if (auto* reward = made.GetComponent<SkinReward>(); reward && reward->container && showSkin) {
            // A skin missing from the configuration is only logged; its picture is still
            // requested.
            if (economyConfig && !economyConfig->GetSkinItem(data.skinID))
                Loom::Log::Warning("[DailyBonus] The reward's skin " + data.skinID + " is not configured");
            showSkin(*reward->container, data.skinID);
        }
        return &made.GetTransform();
    }
    }
    // The type is cast from a configured number, so a value outside the enum can end up here.
    return nullptr;
}

void DailyBonusWindowConstructor::Construct(DailyBonusWindow& window) {
    // This call also makes the model hold the entry that a later ClaimReward pays.
    const DailyBonusRewardData* entry = dailyBonusModel->GetReward();
    if (!entry)
        return;
    Loom::SceneObject& parent = window.rewardImageContainer ? *window.rewardImageContainer : window.GameObject();
    Loom::Transform* visual = rewardFactory->CreateReward(*entry, parent);
    window.SetData(entry->day, dailyBonusModel->TotalDays(), visual, uiColorConfig->accentColor1);
}

void ClaimDailyBonusButtonMediator::OnClick() {
    // Logged before the claim, because once today is stored as claimed Day() returns -1.
    analyticsService->LogEvent(
        Analytics::AnalyticsEvent::Standard("DailyBonusClaim").Parameter("day", dailyBonusModel->Day()));
    dailyBonusModel->ClaimReward();
    windowModel->Hide(view->parentWindow);
}

} // namespace Loomkit::DailyBonus

#include "economy/dailybonus/DailyBonusScreens.h"

#include "economy/dailybonus/DailyBonusViews.h"
#include "economy/marketplace/SkinPreview.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSprite.h"
#include "framework/ui/ShellUi.h"

namespace Loomkit::DailyBonus {

using namespace Loom;
using namespace Loom::ShellUi;

namespace {

constexpr float WIDTH = 480.0f;
constexpr float BAR_WIDTH = 400.0f;

Template DayMarkerTemplate() {
    return Template("Day", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {26.0f, 26.0f});
        Image& disc = root.AddComponent<Image>();
        disc.SetDisc();
        disc.raycastTarget = false;
    });
}

Template HintsRewardTemplate() {
    return Template("HintsReward", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {200.0f, 140.0f});
        SceneObject& icon = Element("Icon", root);
        RectOf(icon).Place({0.5f, 0.5f}, {96.0f, 96.0f}, {-40.0f, 0.0f});
        StarIcon(icon, ACCENT, "bulb");
        SceneObject& amount = Element("Amount", root);
        RectOf(amount).Place({0.5f, 0.5f}, {100.0f, 80.0f}, {50.0f, 0.0f});
        Text& text = Label(amount, "", UiFont::DisplayBold, 54.0f, TEXT);
        text.raycastTarget = false;
        root.AddComponent<HintsReward>().amountText = &text;
    });
}

Template SkinRewardTemplate() {
    return Template("SkinReward", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {140.0f, 140.0f});
        Image& picture = root.AddComponent<Image>(UiSprite::RoundedRect());
        picture.raycastTarget = false;
        root.AddComponent<SkinReward>().container = &picture;
    });
}

} // namespace

Template DailyBonusWindowTemplate() {
    return Template("DailyBonusWindow", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {WIDTH, 640.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 36.0f);
        auto& window = root.AddComponent<DailyBonusWindow>();

        SceneObject& title = Element("Title", root);
        RectOf(title).Place({0.5f, 1.0f}, {420.0f, 64.0f}, {0.0f, -36.0f});
        Label(title, "IDS_DAILY_BONUS_TITLE", UiFont::DisplayBold, 44.0f, TEXT).raycastTarget = false;
        SceneObject& day = Element("DayText", root);
        RectOf(day).Place({0.5f, 1.0f}, {200.0f, 80.0f}, {0.0f, -104.0f});
        window.dayText = &Label(day, "", UiFont::DisplayBold, 64.0f, ACCENT);
        window.dayText->raycastTarget = false;

        SceneObject& timelineObject = Element("Timeline", root);
        RectOf(timelineObject).Place({0.5f, 1.0f}, {BAR_WIDTH, 40.0f}, {0.0f, -200.0f});
        SceneObject& track = Element("Track", timelineObject);
        RectOf(track).Place({0.5f, 0.5f}, {BAR_WIDTH - 30.0f, 10.0f});
        Fill(track, Color(1.0f, 1.0f, 1.0f, 0.2f), 5.0f).raycastTarget = false;
        SceneObject& fill = Element("Progress", timelineObject);
        RectOf(fill).Place({0.5f, 0.5f}, {BAR_WIDTH - 30.0f, 10.0f});
        Image& progress = Fill(fill, ACCENT, 5.0f);
        progress.raycastTarget = false;
        progress.type = Image::Type::Filled;
        progress.fillMethod = Image::FillMethod::Horizontal;
        SceneObject& bullets = Element("Days", timelineObject);
        RectOf(bullets).Stretch();
        auto& row = bullets.AddComponent<HorizontalLayoutGroup>();
        row.childAlignment = ChildAlignment::MiddleCenter;
        row.spacing = 30.0f;
        auto& timeline = timelineObject.AddComponent<DailyBonusTimeline>();
        timeline.dayBulletTemplate = DayMarkerTemplate();
        timeline.dayBulletContainer = &bullets;
        timeline.progress = &progress;
        window.timeline = &timeline;

        SceneObject& circle = Element("Burst", root);
        RectOf(circle).Place({0.5f, 0.5f}, {80.0f, 80.0f}, {0.0f, -20.0f});
        Image& burst = Fill(circle, ACCENT.WithAlpha(0.6f));
        burst.SetDisc();
        burst.raycastTarget = false;
        window.animationCircle = &burst;
        SceneObject& reward = Element("Reward", root);
        RectOf(reward).Place({0.5f, 0.5f}, {200.0f, 160.0f}, {0.0f, -20.0f});
        window.rewardImageContainer = &reward;

        SceneObject& note = Element("Note", root);
        RectOf(note).Place({0.5f, 0.0f}, {420.0f, 44.0f}, {0.0f, 150.0f});
        Label(note, "IDS_DAILY_BONUS_NOTE", UiFont::Body, 24.0f, MUTED_TEXT).raycastTarget = false;
        ButtonShape("ClaimButton", root, "IDS_DAILY_BONUS_CLAIM", CONFIRM, DARK_TEXT, {300.0f, 84.0f}, {0.5f, 0.0f},
                    {0.0f, 56.0f})
            .AddComponent<ClaimDailyBonusButton>();
    });
}

void PlaceRewardFactory(SceneObject& parent) {
    auto& factory = Element("DailyBonusRewardFactory", parent).AddComponent<DailyBonusRewardFactory>();
    factory.hintsRewardTemplate = HintsRewardTemplate();
    factory.skinRewardTemplate = SkinRewardTemplate();
    factory.showSkin = [](Image& image, const std::string& skinID) {
        if (auto sprite = Marketplace::SkinPreview::Sprite(skinID))
            image.sprite = std::move(sprite);
    };
}

} // namespace Loomkit::DailyBonus

/*
 * Builds the daily bonus interface in code. Each template pairs a name with a function that fills
 * in a root object and wires the parts it makes into the component that will drive them. The
 * window template hands the marker template to its timeline, and PlaceRewardFactory hands the two
 * reward templates to the factory; both instantiate them later, when there is data to show.
 */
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
#include "framework/ui/Kit.h"

namespace Loomkit::DailyBonus {

using namespace Loom;
namespace Kit = UI::Kit;

namespace {

constexpr float WIDTH = 480.0f;
constexpr float BAR_WIDTH = 400.0f;

// The image has to sit on the root, because the timeline looks for it there and does not track a
// marker without one.
Template DayMarkerTemplate() {
    return Template("Day", [](SceneObject& root) {
        Kit::RectOf(root).Place(Kit::CENTER, {26.0f, 26.0f});
        Kit::Decoration(root, "text").SetDisc();
    });
}

Template HintsRewardTemplate() {
    return Template("HintsReward", [](SceneObject& root) {
        Kit::RectOf(root).Place(Kit::CENTER, {200.0f, 140.0f});
        Kit::Icon(Kit::Child(root, "Icon", Kit::CENTER, {96.0f, 96.0f}, {-40.0f, 0.0f}), "bulb", "accent");
        // Starts empty; CreateReward writes the amount, such as "x3".
        Text& text = Kit::Label(Kit::Child(root, "Amount", Kit::CENTER, {100.0f, 80.0f}, {50.0f, 0.0f}), "",
                                "rewardAmount", "text");
        root.AddComponent<HintsReward>().amountText = &text;
    });
}

Template SkinRewardTemplate() {
    return Template("SkinReward", [](SceneObject& root) {
        Kit::RectOf(root).Place(Kit::CENTER, {140.0f, 140.0f});
        Image& picture = root.AddComponent<Image>(UiSprite::RoundedRect());
        picture.raycastTarget = false;
        // The root's own image serves as the container, so showSkin replaces the sprite of this
        // rounded rectangle.
        root.AddComponent<SkinReward>().container = &picture;
    });
}

} // namespace

Template DailyBonusWindowTemplate() {
    return Template("DailyBonusWindow", [](SceneObject& root) {
        Kit::Window(root, {WIDTH, 640.0f});
        auto& window = root.AddComponent<DailyBonusWindow>();

        Kit::Label(Kit::Child(root, "Title", Kit::TOP, {420.0f, 64.0f}, {0.0f, -36.0f}), "IDS_DAILY_BONUS_TITLE",
                   "windowTitle", "text");
        // Empty until SetData writes the previous day's number, which the opening animation then
        // replaces with today's.
        window.dayText = &Kit::Label(Kit::Child(root, "DayText", Kit::TOP, {200.0f, 80.0f}, {0.0f, -104.0f}), "",
                                     "bonusDay", "accent");

        SceneObject& timelineObject = Kit::Child(root, "Timeline", Kit::TOP, {BAR_WIDTH, 40.0f}, {0.0f, -200.0f});
        Kit::Decoration(Kit::Child(timelineObject, "Track", Kit::CENTER, {BAR_WIDTH - 30.0f, 10.0f}), "dayTrack",
                        "dayTrack");
        // Same 370 by 10 size as the track, so a full bar covers it exactly.
        Image& progress = Kit::Decoration(
            Kit::Child(timelineObject, "Progress", Kit::CENTER, {BAR_WIDTH - 30.0f, 10.0f}), "accent", "dayTrack");
        // The timeline drives the bar through fillAmount, which only matters for a filled image.
        progress.type = Image::Type::Filled;
        progress.fillMethod = Image::FillMethod::Horizontal;
        SceneObject& bullets = Kit::Stretched(timelineObject, "Days");
        Kit::Row(bullets, "bonusDays", ChildAlignment::MiddleCenter);
        auto& timeline = timelineObject.AddComponent<DailyBonusTimeline>();
        // Without both the template and the container, SetData makes no markers.
        timeline.dayBulletTemplate = DayMarkerTemplate();
        timeline.dayBulletContainer = &bullets;
        timeline.progress = &progress;
        window.timeline = &timeline;

        // Shares its centre with the reward below, so the circle spreads out around it. The window
        // animation scales it by 5, from 80 to 400, which still fits the 480 width.
        Image& burst = Kit::Decoration(Kit::Child(root, "Burst", Kit::CENTER, {80.0f, 80.0f}, {0.0f, -20.0f}), "burst");
        burst.SetDisc();
        window.animationCircle = &burst;
        // Large enough for either visual: hints take 200 by 140, a skin 140 by 140.
        window.rewardImageContainer = &Kit::Child(root, "Reward", Kit::CENTER, {200.0f, 160.0f}, {0.0f, -20.0f});

        Kit::Label(Kit::Child(root, "Note", Kit::BOTTOM, {420.0f, 44.0f}, {0.0f, 150.0f}), "IDS_DAILY_BONUS_NOTE",
                   "caption", "mutedText");
        // The added component is what the module binds to the mediator that claims the reward and
        // hides the window.
        Kit::Button(root, "ClaimButton", "IDS_DAILY_BONUS_CLAIM", {"confirm", "darkText"}, Kit::BOTTOM, {300.0f, 84.0f},
                    {0.0f, 56.0f})
            .AddComponent<ClaimDailyBonusButton>();
    });
}

void PlaceRewardFactory(SceneObject& parent) {
    // MapBindings finds the factory by its type and binds it, so it must be in the scene before
    // the bindings are mapped.
    auto& factory = Kit::Element("DailyBonusRewardFactory", parent).AddComponent<DailyBonusRewardFactory>();
    factory.hintsRewardTemplate = HintsRewardTemplate();
    factory.skinRewardTemplate = SkinRewardTemplate();
    factory.showSkin = [](Image& image, const std::string& skinID) {
        // When there is no sprite for the skin, the image keeps its plain rounded rectangle.
        if (auto sprite = Marketplace::SkinPreview::Sprite(skinID))
            image.sprite = std::move(sprite);
    };
}

} // namespace Loomkit::DailyBonus

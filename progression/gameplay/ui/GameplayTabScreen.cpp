#include "progression/gameplay/ui/GameplayTabScreen.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/quit/QuitGameScreens.h"
#include "framework/settings/SettingsScreens.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/Kit.h"
#include "gameplay/tab/GameplayRaycaster.h"
#include "gameplay/tab/GameplayView.h"
#include "gameplay/tab/RenderImageGraphic.h"
#include "gameplay/views/GameplaySafeArea.h"
#include "progression/gameplay/ui/GameplayHud.h"
#include "progression/gameplay/ui/HintsButton.h"

namespace Loomkit::Gameplay::UI {

using namespace Loom;
namespace Kit = Loomkit::UI::Kit;
using Kit::Element;
using Kit::RectOf;
using Loomkit::Tabs::TabType;

namespace {

// The hints button: a bulb on a round background (bright while the hint shows), the balance on a
// badge at its corner.
void HintsButtonShape(SceneObject& parent) {
    SceneObject& root = Kit::Child(parent, "HintsButton", Kit::CENTER, {210.0f, 72.0f}, {115.0f, 0.0f});
    Kit::TouchArea(root); // the whole shape takes the press
    Image& background = Kit::Decoration(Kit::Stretched(root, "Background"), "accent", "hudButton");
    SceneObject& iconObject = Kit::Child(root, "Icon", Kit::CENTER, {44.0f, 44.0f}, {-60.0f, 0.0f});
    Kit::Icon(iconObject, "bulb", "accent");
    // The caption ends left of the badge: a caption aligned to the right (Arabic) or a long one
    // ("Suggerimento") would otherwise run under it.
    SceneObject& caption = Kit::Child(root, "Caption", Kit::CENTER, {86.0f, 60.0f}, {9.0f, 0.0f});
    Kit::Label(caption, "IDS_HINTS_BUTTON", "hudButton", "text");
    SceneObject& badge = Kit::Child(root, "HintsCount", Kit::TOP_RIGHT, {44.0f, 44.0f}, {-6.0f, -6.0f});
    Kit::Decoration(badge, "danger").SetDisc();
    Text& text = Kit::Label(Kit::Stretched(badge, "Count"), "0", "badge", "text");
    auto& button = root.AddComponent<HintsButton>();
    button.background = &background;
    button.numHintsText = &text;
    button.countBadge = &badge;
    button.normalBackround = Kit::ColorOf("text");
    button.countBackround = Kit::ColorOf("accent");
    button.SetBackgroundAlpha(HintsButton::INACTIVE_ALPHA);
}

// The head-up display over the board takes its touches before the board.
constexpr int HUD_PRIORITY = GraphicRaycaster::DEFAULT_PRIORITY + 50;
// The head-up display's rows: the level's name and its stars from the top edge, the button group
// from the bottom edge (its lower side on the bar in gameplay mode); the board keeps clear of both.
constexpr float HUD_NAME_TOP = 52.0f, HUD_NAME_HEIGHT = 64.0f;
constexpr float HUD_STARS_TOP = 112.0f, HUD_STARS_HEIGHT = 48.0f;
constexpr float HUD_STARS_BOTTOM = HUD_STARS_TOP + HUD_STARS_HEIGHT;
constexpr float HUD_BUTTONS_HEIGHT = 76.0f;
constexpr float HUD_BUTTONS_TOP = Loomkit::Gameplay::UI::GameplayUIView::SHOWN_Y + HUD_BUTTONS_HEIGHT;
constexpr float HUD_GAP = 8.0f;
constexpr float HUD_CAPTION_HEIGHT = 40.0f;

// Over the board: the level's name and stars at the top, the restart button above the bar while
// a level is played, and after a win a layer that takes a touch anywhere to open the result.
void GameplayHud(SceneObject& tab) {
    namespace HUD = Loomkit::Gameplay::UI;
    // Its rows keep out of the notch and the home indicator.
    SceneObject& hud = Kit::SafeFrame(tab, false, "HUD");
    hud.AddComponent<GraphicRaycaster>(HUD_PRIORITY);

    SceneObject& name = Kit::Child(hud, "LevelNumber", Kit::TOP, {300.0f, HUD_NAME_HEIGHT}, {0.0f, -HUD_NAME_TOP});
    name.AddComponent<HUD::LevelNumberView>().text = &Kit::Label(name, "", "hudLevel", "text");

    // The row lays out only the symbols the level shows, so one or two stars sit in the middle too.
    // The settings, from the screen the game opens on.
    Loomkit::Settings::SettingsGearButton(hud, 20.0f, HUD_NAME_TOP - 2.0f);

    SceneObject& stars = Kit::Child(hud, "Stars", Kit::TOP, {180.0f, HUD_STARS_HEIGHT}, {0.0f, -HUD_STARS_TOP});
    Kit::Row(stars, "starRow", ChildAlignment::MiddleCenter);
    for (int i = 0; i < 3; ++i) {
        SceneObject& star = Kit::Child(stars, "Star" + std::to_string(i + 1), Kit::CENTER, {44.0f, 44.0f});
        auto& symbol = star.AddComponent<HUD::GameplayStar>();
        symbol.inactiveColor = Kit::ColorOf("hudStarOff");
        symbol.activeColor = Kit::ColorOf("accent");
        symbol.activePicture = Kit::IconFile("star");
        symbol.inactivePicture = Kit::IconFile("star-outline");
        symbol.picture = &Kit::Icon(star, "star-outline", symbol.inactiveColor);
    }
    stars.AddComponent<HUD::GameplayStarsView>();

    // What to do, on the levels that teach: under the stars, above the small boards they use.
    SceneObject& caption =
        Kit::Child(hud, "Caption", Kit::TOP, {500.0f, HUD_CAPTION_HEIGHT}, {0.0f, -(HUD_STARS_BOTTOM + HUD_GAP)});
    SceneObject& line = Kit::Stretched(caption, "Line");
    caption.AddComponent<HUD::LevelCaptionView>().text = &Kit::Label(line, "", "caption", "text");
    line.SetActive(false);

    SceneObject& buttons = Kit::Child(hud, "GameplayButtons", Kit::BOTTOM, {460.0f, HUD_BUTTONS_HEIGHT},
                                      {0.0f, HUD::GameplayUIView::SHOWN_Y});
    Kit::Button(buttons, "RestartButton", "IDS_RESTART", {"panel", "text"}, Kit::CENTER, {210.0f, 72.0f},
                {-115.0f, 0.0f})
        .AddComponent<HUD::RestartButton>();
    HintsButtonShape(buttons);

    SceneObject& touch = Kit::Stretched(hud, "TouchAnywhere");
    Kit::TouchArea(touch);
    auto& continueButton = touch.AddComponent<HUD::GameplayContinueButton>();
    // A touch outside the safe area counts too.
    Kit::TouchArea(Kit::Bleed(touch, "WholeScreen"));
    SceneObject& hint = Kit::Child(touch, "Hint", Kit::BOTTOM, {460.0f, 60.0f}, {0.0f, HUD::GameplayUIView::SHOWN_Y});
    Kit::Label(hint, "IDS_TAP_TO_CONTINUE", "callout", "accent");
    continueButton.hint = &hint;
    touch.SetActive(false);

    auto& view = hud.AddComponent<HUD::GameplayUIView>();
    view.buttons = &RectOf(buttons);
    view.touchAnywhereGO = &touch;
    for (SceneObject* row : {&name, &stars, &caption})
        view.topRows.push_back(&row->AddComponent<CanvasGroup>());
    continueButton.display = &view;
}

} // namespace

void BuildGameplayTab(SceneObject& row) {
    SceneObject& tab = Element("GameplayTab", row);
    tab.AddComponent<Loomkit::Gameplay::GameplayView>().tabType = TabType::Gameplay;
    auto& image = tab.AddComponent<Loomkit::Gameplay::RenderImageGraphic>();
    // Transparent until the first gameplay scene is shown.
    image.SetColor(Color::Clear());
    tab.AddComponent<Loomkit::Gameplay::GameplayRaycaster>();

    // Where the board may lie: between the head-up display's stars and its buttons (which sit on
    // the bar in its gameplay height), so that a tall board's top row is not drawn under the stars.
    SceneObject& safe =
        Kit::Inset(Kit::SafeFrame(tab), "BoardArea", 0.0f, HUD_BUTTONS_TOP + HUD_GAP, 0.0f, HUD_STARS_BOTTOM + HUD_GAP);
    auto& safeRect = RectOf(safe);
    auto& probe = safe.AddComponent<Loomkit::Api::GameplaySafeArea>();
    Weak<RectTransform> area = &safeRect;
    Weak<RectTransform> relative = &RectOf(tab);
    // Screen pixels with the origin at the lower-left corner, as the board reads them.
    auto lowerLeft = [](const Rect& r) {
        return Rect{r.x, static_cast<float>(Screen::Height()) - (r.y + r.height), r.width, r.height};
    };
    probe.rectangle = [area, lowerLeft] {
        if (!area)
            return Loomkit::Api::GameplaySafeArea::ScreenSafeArea();
        return Loomkit::Api::GameplaySafeArea::Inset(lowerLeft(area->GetScreenRect()),
                                                     Loomkit::Api::GameplaySafeArea::Margin());
    };
    probe.relativeTo = [relative, lowerLeft] {
        return relative ? lowerLeft(relative->GetScreenRect()) : Loomkit::Api::GameplaySafeArea::WholeScreen();
    };

    GameplayHud(tab);

    // The back key on the bare board asks whether to quit (only while the board's tab is shown).
    Loomkit::QuitGame::QuitPromptTrigger(tab, TabType::Gameplay);
}

} // namespace Loomkit::Gameplay::UI

#include "progression/gameplay/ui/GameplayTabScreen.h"

#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/quit/QuitGameScreens.h"
#include "framework/settings/SettingsScreens.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/SafeAreaBleed.h"
#include "framework/ui/ShellUi.h"
#include "gameplay/tab/GameplayRaycaster.h"
#include "gameplay/tab/GameplayView.h"
#include "gameplay/tab/RenderImageGraphic.h"
#include "gameplay/views/GameplaySafeArea.h"
#include "progression/gameplay/ui/GameplayHud.h"
#include "progression/gameplay/ui/HintsButton.h"

namespace Loomkit::Gameplay::UI {

using namespace Loom;
using namespace Loom::ShellUi;
using Loomkit::Tabs::TabType;

namespace {

// The hints button: a bulb on a round background (bright while the hint shows), the balance on a
// badge at its corner.
void HintsButtonShape(SceneObject& parent) {
    SceneObject& root = Element("HintsButton", parent);
    RectOf(root).Place({0.5f, 0.5f}, {210.0f, 72.0f}, {115.0f, 0.0f});
    Fill(root, Color::Clear()); // the whole shape takes the press
    SceneObject& backgroundObject = Element("Background", root);
    StretchInset(RectOf(backgroundObject), 0.0f, 0.0f, 0.0f, 0.0f);
    Image& background = Fill(backgroundObject, ACCENT, 36.0f);
    background.raycastTarget = false;
    SceneObject& iconObject = Element("Icon", root);
    RectOf(iconObject).Place({0.5f, 0.5f}, {44.0f, 44.0f}, {-40.0f, 0.0f});
    StarIcon(iconObject, ACCENT, "bulb");
    SceneObject& caption = Element("Caption", root);
    RectOf(caption).Place({0.5f, 0.5f}, {110.0f, 60.0f}, {20.0f, 0.0f});
    Label(caption, "IDS_HINTS_BUTTON", UiFont::DisplayBold, 30.0f, TEXT).raycastTarget = false;
    SceneObject& badge = Element("HintsCount", root);
    RectOf(badge).Place({1.0f, 1.0f}, {44.0f, 44.0f}, {-6.0f, -6.0f});
    Image& disc = Fill(badge, DANGER);
    disc.SetDisc();
    disc.raycastTarget = false;
    SceneObject& count = Element("Count", badge);
    RectOf(count).Stretch();
    Text& text = Label(count, "0", UiFont::DisplayBold, 26.0f, TEXT);
    text.raycastTarget = false;
    auto& button = root.AddComponent<HintsButton>();
    button.background = &background;
    button.numHintsText = &text;
    button.countBadge = &badge;
    button.normalBackround = TEXT;
    button.countBackround = ACCENT;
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

// Over the board: the level's name and stars at the top, the restart button above the bar while
// a level is played, and after a win a layer that takes a touch anywhere to open the result.
void GameplayHud(SceneObject& tab) {
    namespace HUD = Loomkit::Gameplay::UI;
    // Its rows keep out of the notch and the home indicator.
    SceneObject& hud = SafeFrame(tab, false, "HUD");
    hud.AddComponent<GraphicRaycaster>(HUD_PRIORITY);

    SceneObject& name = Element("LevelNumber", hud);
    RectOf(name).Place({0.5f, 1.0f}, {300.0f, HUD_NAME_HEIGHT}, {0.0f, -HUD_NAME_TOP});
    Text& nameText = Label(name, "", UiFont::DisplayBold, 46.0f, TEXT);
    nameText.raycastTarget = false;
    name.AddComponent<HUD::LevelNumberView>().text = &nameText;

    // The row lays out only the symbols the level shows, so one or two stars sit in the middle too.
    // The settings, from the screen the game opens on.
    Loomkit::Settings::SettingsGearButton(hud, 20.0f, HUD_NAME_TOP - 2.0f);

    SceneObject& stars = Element("Stars", hud);
    RectOf(stars).Place({0.5f, 1.0f}, {180.0f, HUD_STARS_HEIGHT}, {0.0f, -HUD_STARS_TOP});
    auto& row = stars.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 12.0f;
    row.childAlignment = ChildAlignment::MiddleCenter;
    for (int i = 0; i < 3; ++i) {
        SceneObject& star = Element("Star" + std::to_string(i + 1), stars);
        RectOf(star).Place({0.5f, 0.5f}, {44.0f, 44.0f});
        auto& symbol = star.AddComponent<HUD::GameplayStar>();
        symbol.inactiveColor = Color(1.0f, 1.0f, 1.0f, 0.45f);
        symbol.activeColor = ACCENT;
        symbol.activePicture = IconFile("star");
        symbol.inactivePicture = IconFile("star-outline");
        symbol.picture = &StarIcon(star, symbol.inactiveColor, "star-outline");
    }
    stars.AddComponent<HUD::GameplayStarsView>();

    SceneObject& buttons = Element("GameplayButtons", hud);
    auto& buttonsRect = RectOf(buttons);
    buttonsRect.Place({0.5f, 0.0f}, {460.0f, HUD_BUTTONS_HEIGHT}, {0.0f, HUD::GameplayUIView::SHOWN_Y});
    ButtonShape("RestartButton", buttons, "IDS_RESTART", PANEL, TEXT, {210.0f, 72.0f}, {0.5f, 0.5f}, {-115.0f, 0.0f})
        .AddComponent<HUD::RestartButton>();
    HintsButtonShape(buttons);

    SceneObject& touch = Element("TouchAnywhere", hud);
    RectOf(touch).Stretch();
    Fill(touch, Color::Clear());
    touch.AddComponent<HUD::GameplayContinueButton>();
    // A touch outside the safe area counts too.
    SceneObject& catcher = Element("WholeScreen", touch);
    RectOf(catcher).Stretch();
    catcher.AddComponent<Loomkit::Utils::UI::SafeAreaBleed>();
    Fill(catcher, Color::Clear());
    SceneObject& hint = Element("Hint", touch);
    RectOf(hint).Place({0.5f, 0.0f}, {460.0f, 60.0f}, {0.0f, HUD::GameplayUIView::SHOWN_Y});
    Label(hint, "IDS_TAP_TO_CONTINUE", UiFont::DisplayBold, 36.0f, ACCENT).raycastTarget = false;
    touch.SetActive(false);

    auto& view = hud.AddComponent<HUD::GameplayUIView>();
    view.buttons = &buttonsRect;
    view.touchAnywhereGO = &touch;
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
    SceneObject& safe = Element("BoardArea", SafeFrame(tab));
    auto& safeRect = RectOf(safe);
    StretchInset(safeRect, 0.0f, HUD_BUTTONS_TOP + HUD_GAP, 0.0f, HUD_STARS_BOTTOM + HUD_GAP);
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

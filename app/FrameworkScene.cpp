#include "app/FrameworkScene.h"

#include "app/FrameworkContext.h"
#include "app/ShellUi.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticles.h"
#include "framework/audio/AudioSourceFactory.h"
#include "framework/back/BackHandler.h"
#include "framework/quit/QuitGame.h"
#include "framework/startup/AsyncLoader.h"
#include "framework/tabs/TabBackScope.h"
#include "framework/tabs/TabBar.h"
#include "framework/tabs/TabContainer.h"
#include "framework/tabs/TabToggle.h"
#include "framework/tabs/TabToggleColor.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/SafeAreaBleed.h"
#include "framework/windows/CloseWindowButton.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowFade.h"
#include "framework/windows/WindowFadeBackHandler.h"
#include "framework/windows/WindowLayer.h"
#include "gameplay/tab/GameplayRaycaster.h"
#include "gameplay/tab/GameplayView.h"
#include "gameplay/tab/RenderImageGraphic.h"
#include "gameplay/views/GameplaySafeArea.h"
#include "progression/gameplay/ui/GameplayHud.h"
#include "progression/levelpackscreens/LevelPackScreenBuilder.h"
#include "progression/result/ResultWindow.h"
#include "services/ftue/FTUEModel.h"

namespace Loom {

using namespace ShellUi;
using Loomkit::Tabs::TabType;

namespace {

// Sources made ahead: the music and a few overlapping effects, so the first sounds make none.
constexpr int AUDIO_SOURCE_PREWARM = 6;

// Hit testers of the main interface, front to back: windows, the tab bar, the tab screens.
constexpr int WINDOWS_PRIORITY = GraphicRaycaster::DEFAULT_PRIORITY + 200;
constexpr int TAB_BAR_PRIORITY = GraphicRaycaster::DEFAULT_PRIORITY + 100;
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
// The icons' centre above the bottom edge: the middle of the bar in gameplay mode.
constexpr float BAR_ICON_Y = Loomkit::Tabs::TabBar::GAMEPLAY_HEIGHT * 0.5f;
// How far the bar's colour reaches past its sides and below it (its hidden place's depth).
constexpr float BAR_BLEED = -Loomkit::Tabs::TabBar::HIDDEN_Y;

// A frame over the whole of `parent` (which covers the screen) that keeps out of the screen's
// notch, rounded corners and home indicator; with `ignoreTop` it runs up to the top edge.
SceneObject& SafeFrame(SceneObject& parent, bool ignoreTop = false, const std::string& name = "SafeArea") {
    SceneObject& frame = Element(name, parent);
    RectOf(frame).Stretch();
    frame.AddComponent<Loomkit::Utils::UI::SafeArea>().ignoreTop = ignoreTop;
    return frame;
}

// A screen of a feature still to come: its heading and a line that says so, nothing to press.
void PlaceholderTab(SceneObject& row, TabType type, const std::string& name, const std::string& heading,
                    const std::string& note) {
    SceneObject& tab = Element(name, row);
    tab.AddComponent<Loomkit::Tabs::TabView>().tabType = type;
    tab.AddComponent<GraphicRaycaster>();
    Fill(tab, SCREEN_BACKGROUND);
    SceneObject& safe = SafeFrame(tab);
    SceneObject& title = Element("Heading", safe);
    RectOf(title).Place({0.5f, 1.0f}, {480.0f, 100.0f}, {0.0f, -140.0f});
    Label(title, heading, UiFont::DisplayBold, 60.0f, TEXT);
    SceneObject& line = Element("Note", safe);
    RectOf(line).Place({0.5f, 0.5f}, {420.0f, 120.0f}, {0.0f, 80.0f});
    Label(line, note, UiFont::Body, 30.0f, MUTED_TEXT);
}

std::string IconFile(const std::string& name) {
    return (RunFolders::Content() / "icons" / (name + ".svg")).string();
}

SvgImage& StarIcon(SceneObject& object, Color color, const std::string& name = "star") {
    auto& icon = object.AddComponent<SvgImage>(IconFile(name));
    icon.SetColor(color);
    icon.raycastTarget = false;
    return icon;
}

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
    buttonsRect.Place({0.5f, 0.0f}, {240.0f, HUD_BUTTONS_HEIGHT}, {0.0f, HUD::GameplayUIView::SHOWN_Y});
    ButtonShape("RestartButton", buttons, "Restart", PANEL, TEXT, {220.0f, 72.0f}, {0.5f, 0.5f}, {0.0f, 0.0f})
        .AddComponent<HUD::RestartButton>();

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
    Label(hint, "Tap to continue", UiFont::DisplayBold, 36.0f, ACCENT).raycastTarget = false;
    touch.SetActive(false);

    auto& view = hud.AddComponent<HUD::GameplayUIView>();
    view.buttons = &buttonsRect;
    view.touchAnywhereGO = &touch;
}

// The level pack list, the open pack's panel and their factories.
void LevelPacksTab(SceneObject& row) {
    SceneObject& tab = Element("LevelPacksTab", row);
    tab.AddComponent<Loomkit::Tabs::TabView>().tabType = TabType::LevelPacks;
    tab.AddComponent<GraphicRaycaster>();
    Fill(tab, SCREEN_BACKGROUND).raycastTarget = false;
    Loomkit::LevelPacks::LevelPackScreenBuilder::Build(tab);
}

void GameplayTab(SceneObject& row) {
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
    SceneObject& quit = Element("QuitPrompt", tab);
    RectOf(quit).Place({0.0f, 1.0f}, {0.0f, 0.0f});
    quit.AddComponent<Loomkit::QuitGame::TryQuitGameButon>();
    quit.AddComponent<Loomkit::Back::BackHandler>();
    quit.AddComponent<Loomkit::Tabs::TabBackScope>().tabType = TabType::Gameplay;
}

void Toggle(SceneObject& bar, TabType type, int index, const std::string& name, const std::string& title,
            bool backToBoard) {
    SceneObject& toggle = Element(name, bar);
    auto& rect = RectOf(toggle);
    rect.SetAnchors({index / 3.0f, 0.0f}, {(index + 1) / 3.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    // Catches the press over the whole toggle.
    Fill(toggle, Color::Clear());

    // The highlight of the active toggle: a tall rounded tab outside gameplay mode, a disc
    // behind the icon inside it.
    SceneObject& bg = Element("ActiveBg", toggle);
    StretchInset(RectOf(bg), 10.0f, 8.0f, 10.0f, 8.0f);
    bg.AddComponent<CanvasGroup>().alpha = 0.0f;
    auto& activeBg = bg.AddComponent<Loomkit::Tabs::TabActiveBg>();
    SceneObject& menuLook = Element("Menu", bg);
    RectOf(menuLook).Stretch();
    Fill(menuLook, Color(1.0f, 1.0f, 1.0f, 0.08f), 28.0f).raycastTarget = false;
    SceneObject& gameplayLook = Element("Gameplay", bg);
    RectOf(gameplayLook).Place({0.5f, 0.0f}, {96.0f, 96.0f}, {0.0f, BAR_ICON_Y - 48.0f - 8.0f});
    Fill(gameplayLook, Color(1.0f, 1.0f, 1.0f, 0.18f), 48.0f).raycastTarget = false;
    gameplayLook.SetActive(false);
    activeBg.menuGO = &menuLook;
    activeBg.gameplayGO = &gameplayLook;

    // The icon rests at the bar's gameplay middle; the active toggle lifts it outside gameplay mode.
    SceneObject& slot = Element("Slot", toggle);
    RectOf(slot).Place({0.5f, 0.0f}, {64.0f, 64.0f}, {0.0f, BAR_ICON_Y - 32.0f});

    SceneObject& iconObject = Element("Icon", slot);
    RectOf(iconObject).Place({0.5f, 0.5f}, {60.0f, 60.0f});
    const char* iconName = type == TabType::LevelPacks ? "star" : type == TabType::Gameplay ? "play" : "bulb";
    auto& icon = iconObject.AddComponent<SvgImage>(IconFile(iconName));
    icon.raycastTarget = false;

    SceneObject& caption = Element("Title", toggle);
    RectOf(caption).Place({0.5f, 0.0f}, {170.0f, 40.0f}, {0.0f, 18.0f});
    Text& text = Label(caption, title, UiFont::DisplayBold, 28.0f, ACCENT);

    auto& tabToggle = toggle.AddComponent<Loomkit::Tabs::TabToggle>();
    tabToggle.tabType = type;
    tabToggle.icon = &icon;
    tabToggle.title = &text;
    tabToggle.activeBg = &activeBg;
    tabToggle.normalColor = MUTED_TEXT;
    tabToggle.activeColor = ACCENT;
    icon.SetColor(tabToggle.normalColor);
    // The theme's colours replace these once the context runs.
    toggle.AddComponent<Loomkit::UI::TabToggleColor>();
    if (backToBoard) {
        // Off until another tab than gameplay is shown (the toggle's back mediator decides).
        toggle.AddComponent<Loomkit::Back::BackHandler>().SetEnabled(false);
    }
}

void BuildTabs(SceneObject& canvas) {
    SceneObject& row = Element("Tabs", canvas);
    row.AddComponent<Loomkit::Tabs::ScreenContainer>();
    LevelPacksTab(row);
    GameplayTab(row);
    PlaceholderTab(row, TabType::Marketplace, "MarketplaceTab", "Shop", "The shop opens in a later update.");
    row.AddComponent<Loomkit::Tabs::TabContainer>();

    // The toggles stay inside the safe area, above the home indicator.
    SceneObject& bar = Element("TabBar", SafeFrame(canvas, true, "TabBarArea"));
    auto& barRect = RectOf(bar);
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetSizeDelta({0.0f, Loomkit::Tabs::TabBar::MENU_HEIGHT});
    bar.AddComponent<GraphicRaycaster>(TAB_BAR_PRIORITY);
    // The bar's colour (and its hold on touches) runs on past its sides and its lower edge, off the
    // screen's edges: on a phone the strips beside and under the safe area are the bar's too.
    SceneObject& backgroundObject = Element("Background", bar);
    StretchInset(RectOf(backgroundObject), -BAR_BLEED, -BAR_BLEED, -BAR_BLEED, 0.0f);
    Image& background = Fill(backgroundObject, BAR);
    Toggle(bar, TabType::LevelPacks, 0, "LevelPacksToggle", "Packs", false);
    Toggle(bar, TabType::Gameplay, 1, "GameplayToggle", "Play", true);
    Toggle(bar, TabType::Marketplace, 2, "MarketplaceToggle", "Shop", false);
    bar.AddComponent<Loomkit::Tabs::TabBar>().background = &background;
    // The tutorial levels of a new player are played without the bar.
    bar.AddComponent<Loomkit::FTUE::FTUETabBar>();
}

Template QuitGameWindowTemplate() {
    return Template("QuitGameWindow", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {460.0f, 440.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 36.0f);
        auto& window = root.AddComponent<Loomkit::QuitGame::QuitGameWindow>();
        window.hideOnFadeClick = true;
        SceneObject& title = Element("Title", root);
        RectOf(title).Place({0.5f, 1.0f}, {400.0f, 70.0f}, {0.0f, -44.0f});
        Label(title, "Leave the game?", UiFont::DisplayBold, 42.0f, TEXT);
        SceneObject& note = Element("Note", root);
        RectOf(note).Place({0.5f, 1.0f}, {400.0f, 50.0f}, {0.0f, -118.0f});
        Label(note, "Your progress is saved.", UiFont::Body, 28.0f, MUTED_TEXT);
        ButtonShape("StayButton", root, "Keep playing", CONFIRM, DARK_TEXT, {300.0f, 80.0f}, {0.5f, 0.0f},
                    {0.0f, 146.0f})
            .AddComponent<Loomkit::Windows::CloseWindowButton>();
        ButtonShape("QuitButton", root, "Quit", DANGER, TEXT, {300.0f, 80.0f}, {0.5f, 0.0f}, {0.0f, 44.0f})
            .AddComponent<Loomkit::QuitGame::CloseAppButton>();
    });
}

// The result window's burst once its stars are awarded: canvas units, +y up.
ParticleEmitterSettings CelebrationParticles() {
    ParticleEmitterSettings burst;
    burst.looping = false;
    burst.duration = 0.1f;
    burst.rate = 0.0f;
    burst.burst = 44;
    burst.maxParticles = 64;
    burst.lifetimeMin = 0.9f;
    burst.lifetimeMax = 1.5f;
    burst.speedMin = 280.0f;
    burst.speedMax = 480.0f;
    burst.directionDegrees = 90.0f;
    burst.spreadDegrees = 100.0f;
    burst.emitHalfExtents = {90.0f, 10.0f};
    burst.gravity = {0.0f, -900.0f};
    burst.startSize = 20.0f;
    burst.endSize = 8.0f;
    burst.startColor = ACCENT;
    burst.endColor = ACCENT.WithAlpha(0.0f);
    burst.shape = Shape::Star;
    burst.seed = 11;
    return burst;
}

// One star's sparkles as it lights: a quick ring of dots in the star's colour.
ParticleEmitterSettings StarSparkles(int index) {
    ParticleEmitterSettings sparkles;
    sparkles.looping = false;
    sparkles.duration = 0.05f;
    sparkles.rate = 0.0f;
    sparkles.burst = 16;
    sparkles.maxParticles = 20;
    sparkles.lifetimeMin = 0.35f;
    sparkles.lifetimeMax = 0.6f;
    sparkles.speedMin = 160.0f;
    sparkles.speedMax = 320.0f;
    sparkles.spreadDegrees = 360.0f;
    sparkles.startSize = 16.0f;
    sparkles.endSize = 4.0f;
    sparkles.startColor = Color(1.0f, 0.92f, 0.62f, 1.0f);
    sparkles.endColor = ACCENT.WithAlpha(0.0f);
    sparkles.shape = Shape::Disc;
    sparkles.seed = 21u + static_cast<std::uint32_t>(index);
    return sparkles;
}

Template ResultWindowTemplate() {
    return Template("ResultWindow", [](SceneObject& root) {
        namespace R = Loomkit::Result;
        RectOf(root).Place({0.5f, 0.5f}, {480.0f, 700.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 36.0f);
        auto& window = root.AddComponent<R::ResultWindow>();

        SceneObject& title = Element("LevelName", root);
        RectOf(title).Place({0.5f, 1.0f}, {400.0f, 70.0f}, {0.0f, -52.0f});
        window.levelName = &Label(title, "", UiFont::DisplayBold, 52.0f, TEXT);

        // The celebration: a fountain of small stars from behind the arc, falling back down.
        SceneObject& burst = Element("Celebration", root);
        RectOf(burst).Place({0.5f, 1.0f}, {480.0f, 340.0f}, {0.0f, -170.0f});
        window.particles = &burst.AddComponent<UiParticles>(CelebrationParticles());

        SceneObject& stars = Element("ResultStars", root);
        RectOf(stars).Place({0.5f, 1.0f}, {0.0f, 0.0f}, {0.0f, -170.0f});
        for (int i = 0; i < 3; ++i) {
            SceneObject& star = Element("ResultStar" + std::to_string(i + 1), stars);
            RectOf(star).Place({0.5f, 0.5f}, {96.0f, 96.0f});
            auto& resultStar = star.AddComponent<R::ResultStar>();
            resultStar.inactiveColor = Color(1.0f, 1.0f, 1.0f, 0.18f);
            resultStar.activeColor = ACCENT;
            resultStar.starImage = &StarIcon(star, resultStar.inactiveColor);
            // Sparkles in the star's colour as it lights up.
            SceneObject& sparkles = Element("Sparkles", star);
            RectOf(sparkles).Place({0.5f, 0.5f}, {240.0f, 240.0f});
            resultStar.particles = &sparkles.AddComponent<UiParticles>(StarSparkles(i));
        }
        auto& resultStars = stars.AddComponent<R::ResultStars>();
        resultStars.radius = 320.0f;
        resultStars.angle = 22.0f;
        resultStars.scale = 0.006f;
        window.resultStars = &resultStars;

        SceneObject& wellDone = Element("WellDone", root);
        RectOf(wellDone).Place({0.5f, 1.0f}, {420.0f, 50.0f}, {0.0f, -262.0f});
        Label(wellDone, "Well done!", UiFont::DisplayBold, 38.0f, CONFIRM);
        window.wellDoneGO = &wellDone;
        SceneObject& doBetter = Element("DoBetter", root);
        RectOf(doBetter).Place({0.5f, 1.0f}, {420.0f, 50.0f}, {0.0f, -262.0f});
        Label(doBetter, "Can you find every star?", UiFont::DisplayBold, 34.0f, ACCENT);
        window.doBetterGO = &doBetter;

        // Stars towards the next star level.
        SceneObject& module = Element("StarModule", root);
        RectOf(module).Place({0.5f, 1.0f}, {400.0f, 100.0f}, {0.0f, -320.0f});
        window.starModuleGO = &module;
        SceneObject& barObject = Element("StarLevelProgress", module);
        RectOf(barObject).Place({0.5f, 1.0f}, {360.0f, 40.0f}, {0.0f, -46.0f});
        Fill(barObject, Color(0.0f, 0.0f, 0.0f, 0.35f), 20.0f).raycastTarget = false;
        // Above the bar and part of it: the play button that replaces the bar says enough alone.
        SceneObject& caption = Element("Caption", barObject);
        RectOf(caption).Place({0.5f, 1.0f}, {400.0f, 36.0f}, {0.0f, 46.0f});
        Label(caption, "Next star level", UiFont::Body, 26.0f, MUTED_TEXT);
        SceneObject& fill = Element("Fill", barObject);
        auto& fillRect = RectOf(fill);
        fillRect.SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        fillRect.SetPivot({0.0f, 0.5f});
        fillRect.SetSizeDelta({360.0f, 40.0f});
        fillRect.SetAnchoredPosition({0.0f, 0.0f});
        Fill(fill, Color(ACCENT.r, ACCENT.g, ACCENT.b, 0.55f), 20.0f).raycastTarget = false;
        SceneObject& counter = Element("Counter", barObject);
        RectOf(counter).Stretch();
        Label(counter, "", UiFont::DisplayBold, 28.0f, TEXT).raycastTarget = false;
        auto& progress = barObject.AddComponent<R::StarLevelProgress>();
        progress.progress = &fillRect;
        progress.fullWidth = 360.0f;
        progress.intCounter = &counter.AddComponent<Loomkit::Utils::UI::IntCounter>();
        window.starLevelProgress = &progress;
        SceneObject& play = ButtonShape("PlayStarLevelButton", module, "Play the star level", ACCENT, DARK_TEXT,
                                        {360.0f, 64.0f}, {0.5f, 1.0f}, {0.0f, -40.0f});
        window.playStarLevelButton = &play.AddComponent<R::PlayStarLevelButton>();
        play.SetActive(false);

        // Every star found: on to the next level first; some missed: a replay first.
        SceneObject& continueVariant = Element("ContinueVariant", root);
        RectOf(continueVariant).Stretch();
        ButtonShape("NextButton", continueVariant, "Next level", CONFIRM, DARK_TEXT, {340.0f, 84.0f}, {0.5f, 0.0f},
                    {0.0f, 150.0f})
            .AddComponent<R::ResultContinueButton>();
        ButtonShape("ReplayButton", continueVariant, "Replay", BAR, TEXT, {240.0f, 64.0f}, {0.5f, 0.0f}, {0.0f, 54.0f})
            .AddComponent<R::ResultRestartButton>();
        window.continueVariant = &continueVariant;
        SceneObject& restartVariant = Element("RestartVariant", root);
        RectOf(restartVariant).Stretch();
        ButtonShape("RetryButton", restartVariant, "Try again", ACCENT, DARK_TEXT, {340.0f, 84.0f}, {0.5f, 0.0f},
                    {0.0f, 150.0f})
            .AddComponent<R::ResultRestartButton>();
        ButtonShape("SkipButton", restartVariant, "Next level", BAR, TEXT, {240.0f, 64.0f}, {0.5f, 0.0f}, {0.0f, 54.0f})
            .AddComponent<R::ResultContinueButton>();
        window.restartVariant = &restartVariant;
    });
}

Template AsyncLoaderWindowTemplate() {
    return Template("AsyncLoaderWindow", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {260.0f, 120.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 30.0f);
        // The indicator blocks input without dimming the screen: a level loads behind it in a few
        // tenths of a second, and a translucent layer over the whole screen was the costliest thing
        // the software renderer drew in those frames (a returning player's start: about 30 ms).
        root.AddComponent<Loomkit::Startup::AsyncLoaderWindow>().fadeMode = Loomkit::Windows::WindowFadeMode::None;
        SceneObject& text = Element("Text", root);
        RectOf(text).Stretch();
        Label(text, "Loading…", UiFont::DisplayBold, 36.0f, TEXT);
    });
}

void BuildWindowLayer(SceneObject& canvas) {
    // Windows come to rest in the middle of the safe area; the dimming behind them covers the screen.
    SceneObject& layer = SafeFrame(canvas, false, "WindowLayer");
    layer.AddComponent<Loomkit::Windows::WindowLayer>();
    layer.AddComponent<GraphicRaycaster>(WINDOWS_PRIORITY);
    SceneObject& fadeObject = Element("WindowFade", layer);
    RectOf(fadeObject).Stretch();
    fadeObject.AddComponent<Loomkit::Utils::UI::SafeAreaBleed>();
    Fill(fadeObject, Color::Black());
    auto& fade = fadeObject.AddComponent<Loomkit::Windows::WindowFade>();
    fade.fadeDuration = 0.15f;
    fade.fadeAmount = 0.6f;
    fadeObject.AddComponent<Loomkit::Windows::WindowFadeBackHandler>();

    auto& factory = SceneObject::Create("WindowFactory", &canvas).AddComponent<Loomkit::Windows::WindowFactory>();
    factory.windowTemplates = {
        Loomkit::Windows::WindowTemplate::Of<Loomkit::QuitGame::QuitGameWindow>(QuitGameWindowTemplate()),
        Loomkit::Windows::WindowTemplate::Of<Loomkit::Startup::AsyncLoaderWindow>(AsyncLoaderWindowTemplate()),
        Loomkit::Windows::WindowTemplate::Of<Loomkit::Result::ResultWindow>(ResultWindowTemplate()),
    };
    for (auto& window : Loomkit::LevelPacks::LevelPackScreenBuilder::WindowTemplates())
        factory.windowTemplates.push_back(std::move(window));
}

} // namespace

void BuildFrameworkScene(Scene& scene, const FrameworkSceneSettings& settings) {
    SceneObject& contextObject = SceneObject::Create("FrameworkContext", scene);
    contextObject.AddComponent<Loomkit::Context::FrameworkContextView>().autoStartContext = settings.autoStartContext;
    // The pooled sources of the interface's sounds and the music.
    auto& sources =
        SceneObject::Create("AudioSourceFactory", &contextObject).AddComponent<Loomkit::Audio::AudioSourceFactory>();
    sources.template_ = Loomkit::Audio::AudioSourceFactory::SourceTemplate();
    sources.pooled = true;
    sources.prewarmCount = AUDIO_SOURCE_PREWARM;

    SceneObject& canvas = SceneObject::Create("UI", scene);
    // The whole phone-shaped layout shows in any window: a window wider than the phone's shape
    // (one resized to landscape) widens the interface instead of cutting its bottom off.
    canvas.AddComponent<Canvas>().SetExpand(true);
    if (settings.tabs) {
        // The board's colour behind the tabs, until the first board's picture arrives.
        SceneObject& backdrop = Element("Backdrop", canvas);
        RectOf(backdrop).Stretch();
        Fill(backdrop, BOARD_BACKGROUND).raycastTarget = false;
        BuildTabs(canvas);
    }
    BuildWindowLayer(canvas);

    // A game scene loaded on its own (a level started directly) must not take the kernel with it.
    if (!settings.tabs) {
        SceneManager::DontDestroyOnLoad(contextObject);
        SceneManager::DontDestroyOnLoad(canvas);
    }
}

} // namespace Loom

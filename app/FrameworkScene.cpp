#include "app/FrameworkScene.h"

#include "app/FrameworkContext.h"
#include "app/ShellUi.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/audio/AudioSourceFactory.h"
#include "framework/back/BackHandler.h"
#include "framework/quit/QuitGame.h"
#include "framework/startup/AsyncLoader.h"
#include "framework/tabs/TabBar.h"
#include "framework/tabs/TabContainer.h"
#include "framework/tabs/TabToggle.h"
#include "framework/windows/CloseWindowButton.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowFade.h"
#include "framework/windows/WindowFadeBackHandler.h"
#include "framework/windows/WindowLayer.h"
#include "gameplay/tab/GameplayRaycaster.h"
#include "gameplay/tab/GameplayView.h"
#include "gameplay/tab/RenderImageGraphic.h"
#include "gameplay/views/GameplaySafeArea.h"

namespace Loom {

using namespace ShellUi;
using Loomkit::Tabs::TabType;

namespace {

// Sources made ahead: the music and a few overlapping effects, so the first sounds make none.
constexpr int AUDIO_SOURCE_PREWARM = 6;

// Hit testers of the main interface, front to back: windows, the tab bar, the tab screens.
constexpr int WINDOWS_PRIORITY = GraphicRaycaster::DEFAULT_PRIORITY + 200;
constexpr int TAB_BAR_PRIORITY = GraphicRaycaster::DEFAULT_PRIORITY + 100;
// The icons' centre above the bottom edge: the middle of the bar in gameplay mode.
constexpr float BAR_ICON_Y = Loomkit::Tabs::TabBar::GAMEPLAY_HEIGHT * 0.5f;

// A screen of a feature still to come: its heading and a line that says so, nothing to press.
void PlaceholderTab(SceneObject& row, TabType type, const std::string& name, const std::string& heading,
                    const std::string& note) {
    SceneObject& tab = Element(name, row);
    tab.AddComponent<Loomkit::Tabs::TabView>().tabType = type;
    tab.AddComponent<GraphicRaycaster>();
    Fill(tab, SCREEN_BACKGROUND);
    SceneObject& title = Element("Heading", tab);
    RectOf(title).Place({0.5f, 1.0f}, {480.0f, 100.0f}, {0.0f, -140.0f});
    Label(title, heading, UiFont::DisplayBold, 60.0f, TEXT);
    SceneObject& line = Element("Note", tab);
    RectOf(line).Place({0.5f, 0.5f}, {420.0f, 120.0f}, {0.0f, 80.0f});
    Label(line, note, UiFont::Body, 30.0f, MUTED_TEXT);
}

void GameplayTab(SceneObject& row) {
    SceneObject& tab = Element("GameplayTab", row);
    tab.AddComponent<Loomkit::Gameplay::GameplayView>().tabType = TabType::Gameplay;
    auto& image = tab.AddComponent<Loomkit::Gameplay::RenderImageGraphic>();
    // Transparent until the first gameplay scene is shown.
    image.SetColor(Color::Clear());
    tab.AddComponent<Loomkit::Gameplay::GameplayRaycaster>();

    // Where the board may lie: above the bar in its gameplay height.
    SceneObject& safe = Element("BoardArea", tab);
    auto& safeRect = RectOf(safe);
    StretchInset(safeRect, 0.0f, Loomkit::Tabs::TabBar::GAMEPLAY_HEIGHT, 0.0f, 0.0f);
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

    // The back key on the bare board asks whether to quit.
    SceneObject& quit = Element("QuitPrompt", tab);
    RectOf(quit).Place({0.0f, 1.0f}, {0.0f, 0.0f});
    quit.AddComponent<Loomkit::QuitGame::TryQuitGameButon>();
    quit.AddComponent<Loomkit::Back::BackHandler>();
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
    auto& icon = iconObject.AddComponent<SvgImage>((RunFolders::Content() / "icons" / (std::string(iconName) + ".svg")).string());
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
    if (backToBoard) {
        // Off until another tab than gameplay is shown (the toggle's back mediator decides).
        toggle.AddComponent<Loomkit::Back::BackHandler>().SetEnabled(false);
    }
}

void BuildTabs(SceneObject& canvas) {
    SceneObject& row = Element("Tabs", canvas);
    row.AddComponent<Loomkit::Tabs::ScreenContainer>();
    PlaceholderTab(row, TabType::LevelPacks, "LevelPacksTab", "Level packs",
                   "The level packs arrive with the progression update.");
    GameplayTab(row);
    PlaceholderTab(row, TabType::Marketplace, "MarketplaceTab", "Shop", "The shop opens in a later update.");
    row.AddComponent<Loomkit::Tabs::TabContainer>();

    SceneObject& bar = Element("TabBar", canvas);
    auto& barRect = RectOf(bar);
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetSizeDelta({0.0f, Loomkit::Tabs::TabBar::MENU_HEIGHT});
    Image& background = Fill(bar, BAR);
    bar.AddComponent<GraphicRaycaster>(TAB_BAR_PRIORITY);
    Toggle(bar, TabType::LevelPacks, 0, "LevelPacksToggle", "Packs", false);
    Toggle(bar, TabType::Gameplay, 1, "GameplayToggle", "Play", true);
    Toggle(bar, TabType::Marketplace, 2, "MarketplaceToggle", "Shop", false);
    bar.AddComponent<Loomkit::Tabs::TabBar>().background = &background;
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

Template AsyncLoaderWindowTemplate() {
    return Template("AsyncLoaderWindow", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {260.0f, 120.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 30.0f);
        root.AddComponent<Loomkit::Startup::AsyncLoaderWindow>();
        SceneObject& text = Element("Text", root);
        RectOf(text).Stretch();
        Label(text, "Loading…", UiFont::DisplayBold, 36.0f, TEXT);
    });
}

void BuildWindowLayer(SceneObject& canvas) {
    SceneObject& layer = Element("WindowLayer", canvas);
    RectOf(layer).Stretch();
    layer.AddComponent<Loomkit::Windows::WindowLayer>();
    layer.AddComponent<GraphicRaycaster>(WINDOWS_PRIORITY);
    SceneObject& fadeObject = Element("WindowFade", layer);
    RectOf(fadeObject).Stretch();
    Fill(fadeObject, Color::Black());
    auto& fade = fadeObject.AddComponent<Loomkit::Windows::WindowFade>();
    fade.fadeDuration = 0.15f;
    fade.fadeAmount = 0.6f;
    fadeObject.AddComponent<Loomkit::Windows::WindowFadeBackHandler>();

    auto& factory = SceneObject::Create("WindowFactory", &canvas).AddComponent<Loomkit::Windows::WindowFactory>();
    factory.windowTemplates = {
        Loomkit::Windows::WindowTemplate::Of<Loomkit::QuitGame::QuitGameWindow>(QuitGameWindowTemplate()),
        Loomkit::Windows::WindowTemplate::Of<Loomkit::Startup::AsyncLoaderWindow>(AsyncLoaderWindowTemplate()),
    };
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
    canvas.AddComponent<Canvas>();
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

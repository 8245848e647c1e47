#include "framework/tabs/TabScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/back/BackHandler.h"
#include "framework/tabs/TabBar.h"
#include "framework/tabs/TabToggle.h"
#include "framework/tabs/TabToggleColor.h"
#include "framework/tabs/TabView.h"
#include "framework/ui/ShellUi.h"

namespace Loomkit::Tabs {

using namespace Loom;
using namespace Loom::ShellUi;

namespace {

// The tab bar's hit tester: in front of the tab screens, behind the windows.
constexpr int TAB_BAR_PRIORITY = GraphicRaycaster::DEFAULT_PRIORITY + 100;
// The icons' centre above the bottom edge: the middle of the bar in gameplay mode.
constexpr float BAR_ICON_Y = TabBar::GAMEPLAY_HEIGHT * 0.5f;
// How far the bar's colour reaches past its sides and below it (its hidden place's depth).
constexpr float BAR_BLEED = -TabBar::HIDDEN_Y;

void Toggle(SceneObject& bar, int index, const TabToggleEntry& entry) {
    const TabType type = entry.type;
    SceneObject& toggle = Element(entry.name, bar);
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
    auto& activeBg = bg.AddComponent<TabActiveBg>();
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
    auto& icon = iconObject.AddComponent<SvgImage>(IconFile(entry.icon));
    icon.raycastTarget = false;

    SceneObject& caption = Element("Title", toggle);
    RectOf(caption).Place({0.5f, 0.0f}, {170.0f, 40.0f}, {0.0f, 18.0f});
    Text& text = Label(caption, entry.title, UiFont::DisplayBold, 28.0f, ACCENT);

    auto& tabToggle = toggle.AddComponent<TabToggle>();
    tabToggle.tabType = type;
    tabToggle.icon = &icon;
    tabToggle.title = &text;
    tabToggle.activeBg = &activeBg;
    tabToggle.normalColor = MUTED_TEXT;
    tabToggle.activeColor = ACCENT;
    icon.SetColor(tabToggle.normalColor);
    // The theme's colours replace these once the context runs.
    toggle.AddComponent<UI::TabToggleColor>();
    if (entry.backToBoard) {
        // Off until another tab than gameplay is shown (the toggle's back mediator decides).
        toggle.AddComponent<Loomkit::Back::BackHandler>().SetEnabled(false);
    }
}

} // namespace

SceneObject& BuildTabBar(SceneObject& canvas, const std::vector<TabToggleEntry>& toggles) {
    // The toggles stay inside the safe area, above the home indicator.
    SceneObject& bar = Element("TabBar", SafeFrame(canvas, true, "TabBarArea"));
    auto& barRect = RectOf(bar);
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetSizeDelta({0.0f, TabBar::MENU_HEIGHT});
    bar.AddComponent<GraphicRaycaster>(TAB_BAR_PRIORITY);
    // The bar's colour (and its hold on touches) runs on past its sides and its lower edge, off the
    // screen's edges: on a phone the strips beside and under the safe area are the bar's too.
    SceneObject& backgroundObject = Element("Background", bar);
    StretchInset(RectOf(backgroundObject), -BAR_BLEED, -BAR_BLEED, -BAR_BLEED, 0.0f);
    Image& background = Fill(backgroundObject, BAR);
    for (std::size_t i = 0; i < toggles.size(); ++i)
        Toggle(bar, static_cast<int>(i), toggles[i]);
    bar.AddComponent<TabBar>().background = &background;
    return bar;
}

// A screen of a feature still to come: its heading and a line that says so, nothing to press.
void PlaceholderTab(SceneObject& row, TabType type, const std::string& name, const std::string& heading,
                    const std::string& note) {
    SceneObject& tab = Element(name, row);
    tab.AddComponent<TabView>().tabType = type;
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

} // namespace Loomkit::Tabs

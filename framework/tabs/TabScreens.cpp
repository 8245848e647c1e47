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
#include "framework/ui/Kit.h"

namespace Loomkit::Tabs {

using namespace Loom;
namespace Kit = UI::Kit;
using Kit::Element;
using Kit::RectOf;

namespace {

// The tab bar's hit tester: in front of the tab screens, behind the windows.
constexpr int TAB_BAR_PRIORITY = GraphicRaycaster::DEFAULT_PRIORITY + 100;
// The icons' centre above the bottom edge: the middle of the bar in gameplay mode.
constexpr float BAR_ICON_Y = TabBar::GAMEPLAY_HEIGHT * 0.5f;
// How far the bar's colour reaches past its sides and below it (its hidden place's depth).
constexpr float BAR_BLEED = -TabBar::HIDDEN_Y;

void Toggle(SceneObject& bar, int index, int count, const TabToggleEntry& entry) {
    const TabType type = entry.type;
    SceneObject& toggle = Element(entry.name, bar);
    auto& rect = RectOf(toggle);
    rect.SetAnchors({index / static_cast<float>(count), 0.0f}, {(index + 1) / static_cast<float>(count), 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    // Catches the press over the whole toggle.
    Kit::TouchArea(toggle);

    // The highlight of the active toggle: a tall rounded tab outside gameplay mode, a disc
    // behind the icon inside it.
    SceneObject& bg = Kit::Inset(toggle, "ActiveBg", 10.0f, 8.0f, 10.0f, 8.0f);
    bg.AddComponent<CanvasGroup>().alpha = 0.0f;
    auto& activeBg = bg.AddComponent<TabActiveBg>();
    SceneObject& menuLook = Kit::Stretched(bg, "Menu");
    Kit::Decoration(menuLook, "tabHighlight", "tabMenu");
    SceneObject& gameplayLook =
        Kit::Child(bg, "Gameplay", Kit::BOTTOM, {96.0f, 96.0f}, {0.0f, BAR_ICON_Y - 48.0f - 8.0f});
    Kit::Decoration(gameplayLook, "tabDisc", "tabDisc");
    gameplayLook.SetActive(false);
    activeBg.menuGO = &menuLook;
    activeBg.gameplayGO = &gameplayLook;

    // The icon rests at the bar's gameplay middle; the active toggle lifts it outside gameplay mode.
    SceneObject& slot = Kit::Child(toggle, "Slot", Kit::BOTTOM, {64.0f, 64.0f}, {0.0f, BAR_ICON_Y - 32.0f});
    SceneObject& iconObject = Kit::Child(slot, "Icon", Kit::CENTER, {60.0f, 60.0f});
    // Tinted below, with the toggle's colour.
    auto& icon = iconObject.AddComponent<SvgImage>(Kit::IconFile(entry.icon));
    icon.raycastTarget = false;

    SceneObject& caption = Kit::Child(toggle, "Title", Kit::BOTTOM, {170.0f, 40.0f}, {0.0f, 18.0f});
    Text& text = Kit::Label(caption, entry.title, "tabCaption", "accent");

    auto& tabToggle = toggle.AddComponent<TabToggle>();
    tabToggle.tabType = type;
    tabToggle.icon = &icon;
    tabToggle.title = &text;
    tabToggle.activeBg = &activeBg;
    tabToggle.normalColor = Kit::ColorOf("mutedText");
    tabToggle.activeColor = Kit::ColorOf("accent");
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
    SceneObject& bar = Element("TabBar", Kit::SafeFrame(canvas, true, "TabBarArea"));
    auto& barRect = RectOf(bar);
    barRect.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    barRect.SetPivot({0.5f, 0.0f});
    barRect.SetSizeDelta({0.0f, TabBar::MENU_HEIGHT});
    bar.AddComponent<GraphicRaycaster>(TAB_BAR_PRIORITY);
    // The bar's colour (and its hold on touches) runs on past its sides and its lower edge, off the
    // screen's edges: on a phone the strips beside and under the safe area are the bar's too.
    SceneObject& backgroundObject = Kit::Inset(bar, "Background", -BAR_BLEED, -BAR_BLEED, -BAR_BLEED, 0.0f);
    Image& background = Kit::Panel(backgroundObject, "bar");
    const int count = static_cast<int>(toggles.size());
    for (int i = 0; i < count; ++i)
        Toggle(bar, i, count, toggles[static_cast<std::size_t>(i)]);
    bar.AddComponent<TabBar>().background = &background;
    return bar;
}

// A screen of a feature still to come: its heading and a line that says so, nothing to press.
void PlaceholderTab(SceneObject& row, TabType type, const std::string& name, const std::string& heading,
                    const std::string& note) {
    SceneObject& tab = Element(name, row);
    tab.AddComponent<TabView>().tabType = type;
    tab.AddComponent<GraphicRaycaster>();
    Kit::Panel(tab, "screenBackground");
    SceneObject& safe = Kit::SafeFrame(tab);
    Kit::Label(Kit::Child(safe, "Heading", Kit::TOP, {480.0f, 100.0f}, {0.0f, -140.0f}), heading, "heading", "text");
    Kit::Label(Kit::Child(safe, "Note", Kit::CENTER, {420.0f, 120.0f}, {0.0f, 80.0f}), note, "lead", "mutedText");
}

} // namespace Loomkit::Tabs

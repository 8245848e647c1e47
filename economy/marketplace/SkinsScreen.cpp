/*
 * Builds the skins tab in code: heading, note and a grid of cards, with the factory that makes the
 * cards. The template describes one card and hands its parts to SkinShopItemButton, which switches
 * between lock and toggle. The grid object is also the container of SkinsShopView, so the cards
 * become its direct children and their order there names their skins. AddFrameworkCamera
 * separately attaches the background fade to a backdrop supplied by the caller.
 */
#include "economy/marketplace/SkinsScreen.h"

#include "economy/marketplace/MarketplaceViews.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/tabs/TabView.h"
#include "framework/ui/Kit.h"

namespace Loomkit::Marketplace {

using namespace Loom;
namespace Kit = UI::Kit;

namespace {

constexpr Vector2 CARD{156.0f, 136.0f};
constexpr float PREVIEW = 88.0f;
// COLUMNS also sets the grid's layout, while ROWS only sizes its box; the number of cards comes
// from the configuration.
constexpr int COLUMNS = 3, ROWS = 4;

Template SkinButtonTemplate() {
    return Template("SkinButton", [](SceneObject& root) {
        Kit::RectOf(root).Place(Kit::TOP_LEFT, CARD);
        Kit::Panel(root, "panel", "skinCard");
        root.AddComponent<CanvasGroup>();
        // A plain rounded shape stands in until SetData or Update supplies the picture.
        SceneObject& preview = Kit::Child(root, "Preview", Kit::TOP, {PREVIEW, PREVIEW}, {0.0f, -10.0f});
        Image& picture = preview.AddComponent<Image>(UiSprite::RoundedRect());
        // The picture takes no taps itself, which leaves them to the card.
        picture.raycastTarget = false;

        // Not owned yet: the preview dimmed under a lock.
        SceneObject& locked = Kit::Child(root, "Locked", Kit::TOP, {PREVIEW, PREVIEW}, {0.0f, -10.0f});
        // The shade has the preview's size and offset, so it covers the picture exactly.
        Kit::Decoration(locked, "lockShade", "skinPreview");
        Kit::Icon(Kit::Child(locked, "Lock", Kit::CENTER, {40.0f, 40.0f}), "lock", "text");

        // Owned: whether it is worn.
        SceneObject& toggle = Kit::Child(root, "ActiveToggle", Kit::BOTTOM, {64.0f, 32.0f}, {0.0f, 7.0f});
        Image& track = Kit::Decoration(Kit::Stretched(toggle, "Track"), "mutedText", "toggleTrack");
        // The knob starts on the left of the 64 by 32 toggle: 32 - 16 - 13 leaves 3 units at its
        // side, matching the (32 - 26) / 2 = 3 above and below.
        SceneObject& knob = Kit::Child(track.GameObject(), "Knob", Kit::CENTER, {26.0f, 26.0f}, {-16.0f, 0.0f});
        Kit::Decoration(knob, "text").SetDisc();
        auto& activeToggle = toggle.AddComponent<UI::LoomToggle>();
        activeToggle.background = &track;
        activeToggle.button = &Kit::RectOf(knob);
        activeToggle.activeColor = Kit::ColorOf("confirm");
        activeToggle.inactiveColor = Kit::ColorOf("mutedText");

        auto& button = root.AddComponent<SkinShopItemButton>();
        // The button tests these pointers before using them, so a part not assigned here would
        // simply never change on screen.
        button.skinBackground = &picture;
        button.lockedGO = &locked;
        button.activeToggle = &activeToggle;
    });
}

} // namespace

void BuildMarketplaceTab(SceneObject& row) {
    SceneObject& tab = Kit::Element("MarketplaceTab", row);
    tab.AddComponent<Tabs::TabView>().tabType = Tabs::TabType::Marketplace;
    tab.AddComponent<GraphicRaycaster>();
    Kit::Decoration(tab, "screenBackground");
    // Made (and registered) before the screen that asks it for buttons.
    auto& factory = Kit::Element("SkinButtonFactory", tab).AddComponent<SkinShopItemButtonFactory>();
    // Has to be set before the shop's mediator asks the factory for buttons.
    factory.template_ = SkinButtonTemplate();
    SceneObject& safe = Kit::SafeFrame(tab);
    // The heading ends where the note begins: a note of two lines (German) fills its box to the top.
    Kit::Label(Kit::Child(safe, "Heading", Kit::TOP, {480.0f, 74.0f}, {0.0f, -54.0f}), "IDS_SKINS_TITLE",
               "skinsHeading", "text");
    // Measured down from the top of the safe frame, the heading takes 54 to 128, the note 130 to
    // 174, and the grid starts at 176; changing one height means moving what follows.
    Kit::Label(Kit::Child(safe, "Note", Kit::TOP, {460.0f, 44.0f}, {0.0f, -130.0f}), "IDS_SKINS_NOTE", "caption",
               "mutedText");

    // The box is computed from the same `skinGrid` spacing that Kit::Grid is given, so the columns
    // fit it. A gap of 10 would make it 3 * 156 + 2 * 10 = 488 wide and 4 * 136 + 3 * 10 = 574
    // high.
    const float gap = Kit::Spacing("skinGrid");
    SceneObject& grid =
        Kit::Child(safe, "Skins", Kit::TOP, {COLUMNS * CARD.x + (COLUMNS - 1) * gap, ROWS * CARD.y + (ROWS - 1) * gap},
                   {0.0f, -176.0f});
    Kit::Grid(grid, CARD, COLUMNS, "skinGrid", "skinGrid", ChildAlignment::UpperLeft);
    // Other children placed in the grid ahead of the cards would shift every index, and with it
    // the skin each card shows.
    grid.AddComponent<SkinsShopView>().container = &grid;
}

void AddFrameworkCamera(SceneObject& backdrop, Image& background) {
    backdrop.AddComponent<FrameworkCamera>().background = &background;
}

} // namespace Loomkit::Marketplace

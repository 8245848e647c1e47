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
#include "framework/ui/ShellUi.h"

namespace Loomkit::Marketplace {

using namespace Loom;
using namespace Loom::ShellUi;

namespace {

constexpr Vector2 CARD{156.0f, 136.0f};
constexpr float PREVIEW = 88.0f;

Template SkinButtonTemplate() {
    return Template("SkinButton", [](SceneObject& root) {
        RectOf(root).Place({0.0f, 1.0f}, CARD);
        Fill(root, PANEL, 22.0f);
        root.AddComponent<CanvasGroup>();
        SceneObject& preview = Element("Preview", root);
        RectOf(preview).Place({0.5f, 1.0f}, {PREVIEW, PREVIEW}, {0.0f, -10.0f});
        Image& picture = preview.AddComponent<Image>(UiSprite::RoundedRect());
        picture.raycastTarget = false;

        // Not owned yet: the preview dimmed under a lock.
        SceneObject& locked = Element("Locked", root);
        RectOf(locked).Place({0.5f, 1.0f}, {PREVIEW, PREVIEW}, {0.0f, -10.0f});
        Fill(locked, Color(0.0f, 0.0f, 0.0f, 0.45f), 14.0f).raycastTarget = false;
        SceneObject& lockIcon = Element("Lock", locked);
        RectOf(lockIcon).Place({0.5f, 0.5f}, {40.0f, 40.0f});
        StarIcon(lockIcon, TEXT, "lock");

        // Owned: whether it is worn.
        SceneObject& toggle = Element("ActiveToggle", root);
        RectOf(toggle).Place({0.5f, 0.0f}, {64.0f, 32.0f}, {0.0f, 7.0f});
        SceneObject& track = Element("Track", toggle);
        RectOf(track).Stretch();
        Image& trackImage = track.AddComponent<Image>();
        trackImage.SetRoundedRect(16.0f);
        trackImage.raycastTarget = false;
        SceneObject& knob = Element("Knob", track);
        RectOf(knob).SetSizeDelta({26.0f, 26.0f});
        RectOf(knob).SetAnchoredPosition({-16.0f, 0.0f});
        Image& knobImage = knob.AddComponent<Image>();
        knobImage.SetDisc();
        knobImage.raycastTarget = false;
        auto& activeToggle = toggle.AddComponent<UI::LoomToggle>();
        activeToggle.background = &trackImage;
        activeToggle.button = &RectOf(knob);
        activeToggle.activeColor = CONFIRM;
        activeToggle.inactiveColor = MUTED_TEXT;

        auto& button = root.AddComponent<SkinShopItemButton>();
        button.skinBackground = &picture;
        button.lockedGO = &locked;
        button.activeToggle = &activeToggle;
    });
}

} // namespace

void BuildMarketplaceTab(SceneObject& row) {
    SceneObject& tab = Element("MarketplaceTab", row);
    tab.AddComponent<Tabs::TabView>().tabType = Tabs::TabType::Marketplace;
    tab.AddComponent<GraphicRaycaster>();
    Fill(tab, SCREEN_BACKGROUND).raycastTarget = false;
    // Made (and registered) before the screen that asks it for buttons.
    auto& factory = Element("SkinButtonFactory", tab).AddComponent<SkinShopItemButtonFactory>();
    factory.template_ = SkinButtonTemplate();
    SceneObject& safe = SafeFrame(tab);
    SceneObject& title = Element("Heading", safe);
    RectOf(title).Place({0.5f, 1.0f}, {480.0f, 80.0f}, {0.0f, -70.0f});
    Label(title, "IDS_SKINS_TITLE", UiFont::DisplayBold, 56.0f, TEXT).raycastTarget = false;
    SceneObject& note = Element("Note", safe);
    RectOf(note).Place({0.5f, 1.0f}, {460.0f, 44.0f}, {0.0f, -130.0f});
    Label(note, "IDS_SKINS_NOTE", UiFont::Body, 24.0f, MUTED_TEXT).raycastTarget = false;

    SceneObject& grid = Element("Skins", safe);
    RectOf(grid).Place({0.5f, 1.0f}, {3.0f * CARD.x + 2.0f * 12.0f, 4.0f * CARD.y + 3.0f * 12.0f}, {0.0f, -176.0f});
    auto& layout = grid.AddComponent<GridLayoutGroup>();
    layout.cellSize = CARD;
    layout.spacing = {12.0f, 12.0f};
    layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = 3;
    grid.AddComponent<SkinsShopView>().container = &grid;
}

void AddFrameworkCamera(SceneObject& backdrop, Image& background) {
    backdrop.AddComponent<FrameworkCamera>().background = &background;
}

} // namespace Loomkit::Marketplace

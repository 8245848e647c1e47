/*
 * Runs the skins screen and the fading background. The shop's mediator gets one empty button per
 * configured skin, the view places them, and OnPlaced makes each button's mediator look up its
 * skin by sibling index. A click goes through ToggleSkinSignal to the command, which changes the
 * model; the model's OnSkinsRefresh then brings every button up to date. Previews that are not
 * drawn yet wait for Update.
 */
#include "economy/marketplace/MarketplaceViews.h"

#include "economy/economy/SkinID.h"
#include "economy/marketplace/SkinPreview.h"
#include "engine/app/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSprite.h"

namespace Loomkit::Marketplace {

void ToggleSkinCommand::Execute() {
    if (!economyModel->IsSkinUnlocked(itemID)) {
        // An id that is not configured fails to unlock and so is not put on either. For a
        // configured skin, the first tap unlocks and wears it, the second returns to the default
        // and the third wears it again.
        if (economyModel->TryUnlockSkin(itemID))
            economyModel->SetActiveSkin(itemID);
    } else if (economyModel->ActiveSkin() == itemID) {
        economyModel->SetActiveSkin(Economy::SkinID::DEFAULT);
    } else {
        economyModel->SetActiveSkin(itemID);
    }
}

void SkinShopItemButton::ViewAwake() {
    LoomButton::ViewAwake();
    SetUnlocked(false);
}

void SkinShopItemButton::SetData(const std::string& id, const std::string& picture) {
    if (itemID != id)
        GameObject().SetName("Skin " + id); // the name a script taps
    itemID = id;
    if (!skinBackground)
        return;
    // A configured picture wins over a drawn preview. Both early returns clear `previewPending`,
    // or an earlier request would later replace the picture set here.
    if (!picture.empty()) {
        previewPending = false;
        skinBackground->sprite = std::make_shared<Loom::UiSprite>(picture);
        return;
    }
    if (auto sprite = SkinPreview::Cached(id)) {
        previewPending = false;
        skinBackground->sprite = std::move(sprite);
        return;
    }
    // Until Update draws the preview, the image keeps the sprite it had.
    previewPending = true;
}

void SkinShopItemButton::Update() {
    LoomButton::Update();
    if (!previewPending || !skinBackground)
        return;
    const Loom::Rect screen{0.0f, 0.0f, static_cast<float>(Loom::Screen::Width()),
                            static_cast<float>(Loom::Screen::Height())};
    // The order matters: TakeFrameBudget counts each call it grants, so asking it first would let
    // buttons off screen use up the frame's share.
    if (!skinBackground->GetRectTransform().GetScreenRect().Overlaps(screen) || !SkinPreview::TakeFrameBudget())
        return;
    // Cleared before the result is known, so a skin without a scheme is not tried again on each
    // frame.
    previewPending = false;
    if (auto sprite = SkinPreview::Sprite(itemID))
        skinBackground->sprite = std::move(sprite);
}

void SkinShopItemButton::SetUnlocked(bool unlocked) {
    if (activeToggle)
        activeToggle->GameObject().SetActive(unlocked);
    if (lockedGO)
        lockedGO->SetActive(!unlocked);
}

void SkinShopItemButton::SetActive(bool active) {
    if (!activeToggle || activeToggle->IsActive() == active)
        return;
    activeToggle->SetActive(active);
    activeToggle->Refresh();
}

int SkinShopItemButton::Index() const {
    return static_cast<int>(GameObject().GetSiblingIndex());
}

std::vector<SkinShopItemButton*> SkinShopItemButtonFactory::GetButtons() {
    std::vector<SkinShopItemButton*> buttons;
    if (!economyConfig)
        return buttons;
    // The number of buttons has to equal the number of skins, because a button finds its skin by
    // position alone.
    for (std::size_t i = 0; i < economyConfig->skinItems.size(); ++i)
        buttons.push_back(&GetInstance());
    return buttons;
}

void SkinsShopView::SetSkinButtons(const std::vector<SkinShopItemButton*>& itemButtons) {
    if (!container)
        return;
    // All buttons are moved before the first is told, so no refresh runs while the container is
    // half filled.
    for (SkinShopItemButton* button : itemButtons) {
        button->GameObject().GetTransform().SetParent(&container->GetTransform(), false);
        button->GameObject().GetTransform().SetLocalScale(1.0f);
    }
    // In place: each button's index now names its skin.
    for (SkinShopItemButton* button : itemButtons)
        button->OnPlaced.Dispatch();
}

std::vector<SkinShopItemButton*> SkinsShopView::GetSkinButtons() const {
    std::vector<SkinShopItemButton*> buttons;
    if (!container)
        return buttons;
    const Loom::Transform& parent = container->GetTransform();
    for (std::size_t i = 0; i < parent.GetChildCount(); ++i)
        if (auto* button = parent.GetChild(i).GetSceneObject().GetComponent<SkinShopItemButton>())
            buttons.push_back(button);
    return buttons;
}

void SkinShopItemButtonMediator::OnRegister() {
    LoomButtonMediator::OnRegister();
    skinsHandle = economyModel->OnSkinsRefresh.Add([this] { Refresh(); });
    configHandle = economyConfig->OnChanged.Add([this](Config::AbstractConfig&) { Refresh(); });
    // Nothing is filled in at registration: the index means a skin only after the button is placed
    // in the container.
    placedHandle = view->OnPlaced.Add([this] { Refresh(); });
}


void SkinShopItemButtonMediator::Refresh() {
    const int index = view->Index();
    // With 7 configured skins the valid indices are 0 to 6, so a button at index 7 is hidden
    // before the list is read.
    if (index < 0 || index >= static_cast<int>(economyConfig->skinItems.size())) {
        // A button beyond the configured skins (the configuration lost entries): nothing to show.
        view->GameObject().SetActive(false);
        return;
    }
    const Economy::SkinShopItem& skin = economyConfig->skinItems[static_cast<std::size_t>(index)];
    view->SetData(skin.id, skin.image);
    view->SetUnlocked(economyModel->IsSkinUnlocked(skin.id));
    view->SetActive(economyModel->ActiveSkin() == skin.id);
}

void FrameworkCamera::ViewAwake() {
    if (background)
        startColor = background->GetColor();
}

void FrameworkCamera::ViewDestroyed() {
    // A running fade still targets the background, so it ends with the view.
    colorTween.Kill();
}

void FrameworkCamera::AnimateToColor(Loom::Color color, bool animate) {
    // Stopped before either branch, since a fade still running would overwrite a colour that is
    // set at once.
    colorTween.Kill();
    if (!background)
        return;
    if (!animate) {
        background->SetColor(color);
        return;
    }
    colorTween = Loom::Tween::ColorTo(*background, color, DURATION);
}

void FrameworkCameraMediator::OnRegister() {
    connection = Context::SignalConnection(*tabShowing, [this](Tabs::TabType tab) {
        if (tab == Tabs::TabType::Gameplay)
            view->AnimateToColor(Loom::Color::Black(), true);
        else
            view->AnimateToDefault(true);
    });
    // Relies on ViewAwake having read the authored colour; before that `startColor` is black.
    view->AnimateToColor(view->startColor, false);
}

} // namespace Loomkit::Marketplace

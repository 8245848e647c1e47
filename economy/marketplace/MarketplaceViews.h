#pragma once

#include "economy/economy/EconomyModel.h"
#include "engine/base/Color.h"
#include "engine/tween/Tween.h"
#include "framework/context/LoomCommand.h"
#include "framework/context/LoomMediator.h"
#include "framework/context/LoomSignal.h"
#include "framework/context/LoomView.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/LoomButtonMediator.h"
#include "framework/ui/LoomFactory.h"
#include "framework/ui/LoomToggle.h"

#include <string>
#include <vector>

namespace Loom {
class Image;
class SceneObject;
} // namespace Loom

namespace Loomkit::Marketplace {

// Takes a skin (not owned: owned and worn at once), puts an owned one on, or takes the worn one off.
class ToggleSkinSignal : public Context::LoomSignal<std::string> {};

class ToggleSkinCommand : public Context::LoomCommand {
public:
    std::string itemID;
    Economy::EconomyModel* economyModel = nullptr;
    void Inject(Context::Injector& inject) override { inject(itemID)(economyModel); }
    void Execute() override;
};

// One skin of the skins screen: its picture, a lock while not owned, a toggle that shows whether
// it is worn once owned.
class SkinShopItemButton : public UI::LoomButton {
public:
    Loom::Image* skinBackground = nullptr;
    Loom::SceneObject* lockedGO = nullptr;
    UI::LoomToggle* activeToggle = nullptr;
    std::string itemID;
    // The skins screen put the button in its place (its index names its skin from then on).
    Loom::CallbackList<> OnPlaced;

    // Stores the id and shows the picture (the scheme's preview when `skinBackground` names none).
    void SetData(const std::string& itemID, const std::string& skinBackground);
    void SetUnlocked(bool unlocked);
    void SetActive(bool active);
    const std::string& ItemID() const { return itemID; }
    // The button's place among its siblings in the container.
    int Index() const;

protected:
    void ViewAwake() override;
    // A preview drawn from the scheme is drawn once the button is on screen, a few a frame, so
    // neither start-up nor the frame the skins screen first shows pays for all of them.
    void Update() override;

private:
    bool previewPending = false;
};

class SkinShopItemButtonFactory : public UI::LoomFactory<SkinShopItemButton> {
public:
    Economy::EconomyConfig* economyConfig = nullptr;
    void Inject(Context::Injector& inject) override { inject(economyConfig); }
    // A new button per configured skin, in configuration order, carrying no data yet.
    std::vector<SkinShopItemButton*> GetButtons();
};

class SkinsShopView : public Context::LoomView {
public:
    Loom::SceneObject* container = nullptr;
    void SetSkinButtons(const std::vector<SkinShopItemButton*>& itemButtons);
    std::vector<SkinShopItemButton*> GetSkinButtons() const;
};

class SkinsShopMediator : public Context::LoomMediator<SkinsShopView> {
public:
    SkinShopItemButtonFactory* skinShopItemButtonFactory = nullptr;
    void Inject(Context::Injector& inject) override { inject(skinShopItemButtonFactory); }
    void OnRegister() override { view->SetSkinButtons(skinShopItemButtonFactory->GetButtons()); }
};

class SkinShopItemButtonMediator : public UI::LoomButtonMediator<SkinShopItemButton> {
public:
    Economy::EconomyConfig* economyConfig = nullptr;
    Economy::EconomyModel* economyModel = nullptr;
    ToggleSkinSignal* toggleSkin = nullptr;
    void Inject(Context::Injector& inject) override {
        LoomButtonMediator::Inject(inject);
        inject(economyConfig)(economyModel)(toggleSkin);
    }
    void OnRegister() override;
    void OnClick() override { toggleSkin->Dispatch(view->ItemID()); }

private:
    void Refresh();
    Loom::Connection skinsHandle, configHandle, placedHandle;
};

// The background behind the main interface: dark while a level is played, its authored colour
// on the other tabs.
class FrameworkCamera : public Context::LoomView {
public:
    static constexpr float DURATION = 0.2f;

    // The background it colours; its colour when the view is made is `startColor`.
    Loom::Image* background = nullptr;
    Loom::Color startColor = Loom::Color::Black();

    void AnimateToDefault(bool animate) { AnimateToColor(startColor, animate); }
    void AnimateToColor(Loom::Color color, bool animate);

protected:
    void ViewAwake() override;
    void ViewDestroyed() override;

private:
    Loom::Tween colorTween;
};

class FrameworkCameraMediator : public Context::LoomMediator<FrameworkCamera> {
public:
    Tabs::TabShowingSignal* tabShowing = nullptr;
    void Inject(Context::Injector& inject) override { inject(tabShowing); }
    void OnRegister() override;
    void OnRemove() override { connection = {}; }

private:
    Context::SignalConnection connection;
};

} // namespace Loomkit::Marketplace

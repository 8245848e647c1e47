/*
 * Tells whether the player is still in the opening tutorial levels and keeps the tab bar switched
 * off meanwhile. The model works out its flag again on each gameplay load, and the mediator
 * follows through the refresh signal.
 */
#include "services/ftue/FTUEModel.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "framework/tabs/TabBar.h"

namespace Loomkit::FTUE {

int FTUEModel::NumFTUELevels() const {
    const LevelPacks::LevelPackData* pack = levelPacksConfig->GetPack(0);
    if (pack == nullptr)
        return 0;
    for (int l = 0; l < pack->NumLevels(); ++l) {
        const LevelConfig* level = pack->GetLevel(l);
        // The index of the first missing or ordinary level equals the number of tutorials before
        // it: if levels 0 to 2 are tutorials and level 3 is not, the result is 3, so current level
        // 2 is still inside and 3 is past them.
        if (level == nullptr || !level->isTutorial)
            return l;
    }
    return 0;
}

bool FTUEModel::CalculateFTUE() const {
    if (levelPacksModel->CurrentPack() > 0)
        return false;
    return levelPacksModel->CurrentLevel(0) < NumFTUELevels();
}

void FTUEModel::Init() {
    loaded = Context::SignalConnection(*gameplayLoaded, [this](const Gameplay::LevelID&) {
        const bool was = isFTUE;
        isFTUE = CalculateFTUE();
        // Only the change from true to false is announced, and the flag is already updated when
        // the listeners run.
        if (was && !isFTUE)
            ftueRefresh->Dispatch(false);
    });
    isFTUE = CalculateFTUE();
}

void FTUETabBarMediator::OnRegister() {
    // While the tutorials run the bar is switched off altogether, so neither its toggles nor their back
    // handlers can act; when they end it comes back below the screen's edge and slides up into view.
    view->GameObject().SetActive(!ftueModel->IsFTUE());
    refreshed = Context::SignalConnection(*ftueRefresh, [this](bool on) {
        auto* bar = view->GameObject().GetComponent<Tabs::TabBar>();
        if (on || bar == nullptr) {
            view->GameObject().SetActive(!on);
            return;
        }
        if (auto* rect = view->GameObject().GetComponent<Loom::RectTransform>()) {
            const Loom::Vector2 at = rect->GetAnchoredPosition();
            // Moved while the object is still inactive, so the bar does not flash at its old place
            // before it slides up.
            rect->SetAnchoredPosition({at.x, Tabs::TabBar::HIDDEN_Y});
        }
        view->GameObject().SetActive(true);
        bar->SetVisible(true);
    });
}

void FTUEModule::MapBindings() {
    injectionBinder->BindSingleton<FTUEModel>();
    injectionBinder->BindSingleton<FTUERefreshSignal>();
    mediationBinder->Bind<FTUETabBar>().To<FTUETabBarMediator>();
}

// Init sets the flag without a signal and the flag is false until then, so a tab bar registered
// earlier would stay shown during the tutorials.
void FTUEModule::Initialize() {
    GetInstance<FTUEModel>().Init();
}

} // namespace Loomkit::FTUE

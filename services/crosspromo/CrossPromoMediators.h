#pragma once

#include "framework/analytics/IAnalyticsService.h"
#include "framework/context/LoomSignal.h"
#include "framework/tabs/TabType.h"
#include "framework/ui/LoomButtonMediator.h"
#include "services/crosspromo/CrossPromoModel.h"
#include "services/crosspromo/CrossPromoViews.h"

namespace Loomkit::CrossPromo {

// What every placement does: shows the model's game (or hides itself when there is none), reports
// the showing, and on a press reports it, opens the game's link and remembers the game as pressed.
template <typename T> class AbstractCrossPromoPlacementMediator : public UI::LoomButtonMediator<T> {
public:
    CrossPromoModel* crossPromoModel = nullptr;
    Analytics::IAnalyticsService* analyticsService = nullptr;
    void Inject(Context::Injector& inject) override {
        UI::LoomButtonMediator<T>::Inject(inject);
        inject(crossPromoModel)(analyticsService);
    }
    void OnRegister() override {
        UI::LoomButtonMediator<T>::OnRegister();
        Refresh();
    }
    void OnClick() override;

protected:
    void Refresh();
    // "CrossPromoTryShow" for this placement, left out of the platform's built-in service.
    void LogTryShow();
};

class CrossPromoPlacementMediator : public AbstractCrossPromoPlacementMediator<CrossPromoPlacementView> {
public:
    void OnRegister() override;
};

// Shows a game again every time the marketplace tab starts showing.
class MarketCrossPromoPlacementMediator : public AbstractCrossPromoPlacementMediator<MarketCrossPromoPlacementView> {
public:
    Tabs::TabShowingSignal* tabShowing = nullptr;
    void Inject(Context::Injector& inject) override {
        AbstractCrossPromoPlacementMediator::Inject(inject);
        inject(tabShowing);
    }
    void OnRegister() override;
    void OnRemove() override;

private:
    Context::SignalConnection showing;
};

// The opener of a promoted game's link: only web addresses are opened.
bool IsWebLink(const std::string& url);

} // namespace Loomkit::CrossPromo

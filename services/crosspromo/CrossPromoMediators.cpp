/*
 * Drives the promotion placements: each asks the model whether it may show, hands the chosen game
 * to its view and reports what happened to analytics. The view keeps the game, so a later press
 * acts on the one on display. The two concrete mediators differ in when they report a try and when
 * they refresh.
 */
#include "services/crosspromo/CrossPromoMediators.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "framework/analytics/AnalyticsEvent.h"
#include "framework/analytics/EngineAnalyticsService.h"

#include <algorithm>
#include <cctype>

namespace Loomkit::CrossPromo {

namespace {

Analytics::AnalyticsEvent PlacementEvent(const char* name, CrossPromoPlacement placement, const CrossPromoData& data) {
    Analytics::AnalyticsEvent event = Analytics::AnalyticsEvent::Standard(name);
    event.Parameter("placement", CrossPromoExtensions::Name(placement))
        .Parameter("gameName", data.gameName)
        .Parameter("imageUrl", data.GetImageUrl(placement));
    return event;
}

} // namespace

bool IsWebLink(const std::string& url) {
    const std::size_t colon = url.find("://");
    if (colon == std::string::npos)
        return false;
    std::string scheme = url.substr(0, colon);
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

template <typename T> void AbstractCrossPromoPlacementMediator<T>::Refresh() {
    const bool enabled = crossPromoModel->CanShow(this->view->placement);
    this->view->SetEnabled(enabled);
    if (!enabled)
        return;
    // CanShow and GetData are separate questions, so the view may still end up without a game;
    // then no showing is reported.
    this->view->Data(crossPromoModel->GetData());
    const std::optional<CrossPromoData>& data = this->view->Data();
    if (!data)
        return;
    analyticsService->LogEvent(PlacementEvent("CrossPromoShow", this->view->placement, *data)
                                   .DontLogTo(Analytics::EngineAnalyticsService::SERVICE_ID));
}

template <typename T> void AbstractCrossPromoPlacementMediator<T>::LogTryShow() {
    analyticsService->LogEvent(Analytics::AnalyticsEvent::Standard("CrossPromoTryShow")
                                   .Parameter("placement", CrossPromoExtensions::Name(this->view->placement))
                                   .DontLogTo(Analytics::EngineAnalyticsService::SERVICE_ID));
}

template <typename T> void AbstractCrossPromoPlacementMediator<T>::OnClick() {
    // A copy, so the game stays the same through the whole press even if the view is given another
    // one.
    const std::optional<CrossPromoData> data = this->view->Data();
    if (!data)
        return;
    analyticsService->LogEvent(PlacementEvent("CrossPromoClick", this->view->placement, *data));
    if (IsWebLink(data->url))
        Loom::Application::OpenURL(data->url);
    else
        Loom::Log::Warning("[CrossPromo] Not a web link, not opened: '" + data->url + "'");
    crossPromoModel->SetClicked(*data);
}

// The template's members are defined in this source file, so a mediator for another view type
// needs its own line here to link.
template class AbstractCrossPromoPlacementMediator<CrossPromoPlacementView>;
template class AbstractCrossPromoPlacementMediator<MarketCrossPromoPlacementView>;

void CrossPromoPlacementMediator::OnRegister() {
    // Logged before the base class refreshes, so the try precedes the showing and is reported even
    // when nothing can show.
    LogTryShow();
    AbstractCrossPromoPlacementMediator::OnRegister();
}

void MarketCrossPromoPlacementMediator::OnRegister() {
    // The base registration below also refreshes once, but a try is reported only when the
    // marketplace tab starts showing.
    showing = Context::SignalConnection(*tabShowing, [this](Tabs::TabType tab) {
        if (tab != Tabs::TabType::Marketplace)
            return;
        LogTryShow();
        Refresh();
    });
    AbstractCrossPromoPlacementMediator::OnRegister();
}

void MarketCrossPromoPlacementMediator::OnRemove() {
    // Disconnected first, so a tab signal cannot refresh a view that is being removed.
    showing.Reset();
    AbstractCrossPromoPlacementMediator::OnRemove();
}

} // namespace Loomkit::CrossPromo

#include "services/deeplinks/LaunchLinkDeepLinksService.h"

#include "engine/app/Application.h"
#include "engine/base/Log.h"
#include "framework/runtime/RoutineManager.h"
#include "framework/ui/URLUtils.h"

namespace Loomkit::DeepLinks {

std::string LaunchLinkDeepLinksService::OriginOf(const std::string& link) {
    const std::size_t query = link.find('?');
    if (query == std::string::npos)
        return "";
    // Only a parameter named exactly "origin" counts (not "xorigin="); the fragment is not part of it.
    const std::string parameters = link.substr(query + 1, link.find('#', query) - query - 1);
    if (!parameters.starts_with("origin=") && parameters.find("&origin=") == std::string::npos)
        return "";
    return Utils::Parse::URLUtils::GetQueryValue(parameters, "origin");
}

void LaunchLinkDeepLinksService::Initialize() {
    const std::string& link = Loom::Application::LaunchLink();
    if (link.empty())
        return;
    const std::string origin = OriginOf(link);
    if (origin.empty()) {
        Loom::Log::Warning("[DeepLinks] The link the game was opened with names no origin: " + link.substr(0, 80));
        return;
    }
    // Like a platform's link provider, the link arrives once the application has started (the next
    // frame), when everything that reports it, analytics included, is in place.
    report = Runtime::RoutineManager::StartRoutine(Report(origin));
}

LaunchLinkDeepLinksService::~LaunchLinkDeepLinksService() {
    report.Stop();
}

Loom::Routine LaunchLinkDeepLinksService::Report(std::string origin) {
    co_await Loom::NextFrame();
    DeeplinkCallback.Dispatch(origin);
}

} // namespace Loomkit::DeepLinks

#include "services/analytics/AnalyticsModule.h"

#include "services/analytics/AnalyticsModel.h"
#include "services/analytics/EngineAnalyticsService.h"
#include "services/analytics/UrlButtonMediator.h"

namespace Loomkit::Analytics {

void AnalyticsModule::MapBindings() {
    injectionBinder->BindSingleton<IAnalyticsService, AnalyticsModel>();
    mediationBinder->Bind<Utils::UI::UrlButton>().To<UrlButtonMediator>();
}

void AnalyticsModule::Initialize() {
    auto& model = dynamic_cast<AnalyticsModel&>(GetInstance<IAnalyticsService>());
    model.AddService(std::make_unique<EngineAnalyticsService>());
}

} // namespace Loomkit::Analytics

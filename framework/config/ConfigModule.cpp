/*
 * Binds the configuration services while mapping, then loads the configs and binds each chosen
 * object under its own class. The remote service is picked once, from the dependency status at
 * that moment.
 */
#include "framework/config/ConfigModule.h"

#include "framework/config/CloudRemoteConfigService.h"
#include "framework/config/ConfigModel.h"
#include "framework/config/ServiceDependencies.h"

namespace Loomkit::Config {

void ConfigModule::MapBindings() {
    injectionBinder->BindSingleton<ConfigModel>();
    // Chooses the cloud service unless a completed dependency check reported a failure.
    if (ServiceDependencies::Check())
        injectionBinder->BindSingleton<IRemoteConfigService, CloudRemoteConfigService>();
    else
        injectionBinder->BindSingleton<IRemoteConfigService, NullRemoteConfigService>();
    injectionBinder->BindSingleton<ConfigChangedSignal>();
    injectionBinder->BindSingleton<ConfigClasses>();
}

void ConfigModule::Initialize() {
    ConfigModel& model = GetInstance<ConfigModel>();
    model.Init();
    // A void pointer carries no type, so the cast yields the address of the complete object,
    // matching the class used as key.
    for (AbstractConfig* config : model.GetAllConfigs())
        injectionBinder->BindValue(typeid(*config), dynamic_cast<void*>(config));
}

} // namespace Loomkit::Config

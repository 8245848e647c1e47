/*
 * Registers UIColorConfig under its class name; MapBindings only fetches the shared ConfigClasses
 * and delegates to the static method.
 */
#include "framework/ui/UIModule.h"

#include "framework/config/ConfigClasses.h"
#include "framework/ui/UIColorConfig.h"

namespace Loomkit::UI {

void UIModule::RegisterConfigClasses(Config::ConfigClasses& classes) {
    classes.Register<UIColorConfig>("UIColorConfig");
}

void UIModule::MapBindings() {
    RegisterConfigClasses(GetInstance<Config::ConfigClasses>());
}

} // namespace Loomkit::UI

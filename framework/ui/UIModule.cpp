/*
 * Registers the theme class with the configuration classes under the name "UIColorConfig".
 */
#include "framework/ui/UIModule.h"

#include "framework/config/ConfigClasses.h"
#include "framework/ui/UIColorConfig.h"

namespace Loomkit::UI {

void UIModule::MapBindings() {
    GetInstance<Config::ConfigClasses>().Register<UIColorConfig>("UIColorConfig");
}

} // namespace Loomkit::UI

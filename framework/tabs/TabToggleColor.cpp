/*
 * Hands the theme's two colours to the TabToggle, which must exist and reanimates at once.
 */
#include "framework/tabs/TabToggleColor.h"

#include "engine/scene/SceneObject.h"
#include "framework/tabs/TabToggle.h"

namespace Loomkit::UI {

void TabToggleColor::Apply() {
    GameObject().RequireComponent<Tabs::TabToggle>().SetColors(colors->normalColor, colors->accentColor1);
}

} // namespace Loomkit::UI

#pragma once

#include "framework/ui/UIColor.h"

namespace Loomkit::UI {

// Gives the TabToggle on its object the theme's colours: normalColor while it is not the shown tab,
// the first accent while it is.
class TabToggleColor : public UIColor {
public:
    void Apply() override;
};

} // namespace Loomkit::UI

#pragma once

#include "framework/context/InjectionBinder.h"
#include "framework/context/LoomView.h"
#include "framework/ui/UIColorConfig.h"

namespace Loomkit::UI {

// Base of the views that take their colours from the interface theme. `colors` may be set while
// the object is built; left empty, it is the theme the configuration loaded (UIColorConfig), injected
// when the view registers. Apply runs right after, as the view's post-construct step.
class UIColor : public Context::LoomView {
public:
    UIColorConfig* colors = nullptr;

    void Inject(Context::Injector& inject) override {
        if (!colors)
            inject(colors);
    }
    void PostConstruct() override { Apply(); }

    virtual void Apply() = 0;
};

// Tints the graphic on its object with one theme colour.
class GraphicColor : public UIColor {
public:
    ColorType colorType = ColorType::Normal;

    void Apply() override;
};

// Gives the LoomToggle on its object the theme's second accent as its active colour.
class LoomToggleColor : public UIColor {
public:
    void Apply() override;
};

} // namespace Loomkit::UI

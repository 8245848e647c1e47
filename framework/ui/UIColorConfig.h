#pragma once

#include "engine/base/Color.h"
#include "framework/config/AbstractConfig.h"

namespace Loomkit::UI {

// Which theme colour a themed graphic takes.
enum class ColorType { Normal = 0, Accent1 = 1, Accent2 = 2, Accent3 = 3 };

// The theme colours of the views that take them once the context runs (toggles, tab toggles,
// tinted graphics), from the interface's theme ("content/config/UIColorConfig.json", see Theme):
// normalColor is its colour "text", the accents "accent", "confirm" and "info". A document may
// also set the four members themselves (a remote value), which then win.
class UIColorConfig : public Config::JsonConfig<UIColorConfig> {
public:
    Loom::Color normalColor = Loom::Color::White();
    Loom::Color accentColor1 = Loom::Color::White();
    Loom::Color accentColor2 = Loom::Color::White();
    Loom::Color accentColor3 = Loom::Color::White();

    void ReadJson(const Loomkit::Config::OrderedJson& json, const std::string& path) override;

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("normalColor", normalColor)("accentColor1", accentColor1)("accentColor2", accentColor2)("accentColor3",
                                                                                                       accentColor3);
    }
};

} // namespace Loomkit::UI

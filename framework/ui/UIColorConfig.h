#pragma once

#include "engine/base/Color.h"
#include "framework/config/AbstractConfig.h"

namespace Loomkit::UI {

// Which theme colour a themed graphic takes.
enum class ColorType { Normal = 0, Accent1 = 1, Accent2 = 2, Accent3 = 3 };

// The interface's colour theme ("content/config/UIColorConfig.json"): themed views take their
// colours from it when they register.
class UIColorConfig : public Config::JsonConfig<UIColorConfig> {
public:
    Loom::Color normalColor = Loom::Color::White();
    Loom::Color accentColor1 = Loom::Color::White();
    Loom::Color accentColor2 = Loom::Color::White();
    Loom::Color accentColor3 = Loom::Color::White();

    template <typename Fields> void VisitFields(Fields& fields) {
        fields("normalColor", normalColor)("accentColor1", accentColor1)("accentColor2", accentColor2)("accentColor3",
                                                                                                       accentColor3);
    }
};

} // namespace Loomkit::UI

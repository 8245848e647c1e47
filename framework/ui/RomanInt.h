#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace Loom {
class Text;
}

namespace Loomkit::Utils::UI {

// Shows `value` in Roman numerals in the text on its object (pack numbers 1 to 10); any other value
// shows "?". Setting the value refreshes the text.
class RomanInt : public Loom::Component {
public:
    int value = 1;

    int Value() const { return value; }
    void SetValue(int newValue);
    void Refresh();

    static std::string ArabicToRoman(int value);

protected:
    void Awake() override;

private:
    Loom::Text* text = nullptr;
};

} // namespace Loomkit::Utils::UI

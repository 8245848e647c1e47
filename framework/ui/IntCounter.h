#pragma once

#include "framework/context/LoomView.h"

#include <string>

namespace Loom {
class Text;
}

namespace Loomkit::Utils::UI {

// Shows "value1<separator>value2" ("7/12") in the text on its object, or `textWhenFull` once value1
// reaches value2 (when that text is not empty). Setting a value refreshes the text.
class IntCounter : public Context::LoomView {
public:
    std::string separator = "/";
    std::string textWhenFull;
    int value1 = 0;
    int value2 = 0;

    int Value1() const { return value1; }
    void SetValue1(int value);
    int Value2() const { return value2; }
    void SetValue2(int value);

    void Refresh();
    // The text for the current values.
    std::string Format() const;

protected:
    void ViewAwake() override;

private:
    Loom::Text* text = nullptr;
};

} // namespace Loomkit::Utils::UI

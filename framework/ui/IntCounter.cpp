/*
 * Keeps the counter's text in step with its two values: each setter stores its value, then has the
 * whole text rebuilt through Format.
 */
#include "framework/ui/IntCounter.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace Loomkit::Utils::UI {

void IntCounter::ViewAwake() {
    text = &GameObject().RequireComponent<Loom::Text>();
    Refresh();
}

void IntCounter::SetValue1(int value) {
    value1 = value;
    Refresh();
}

void IntCounter::SetValue2(int value) {
    value2 = value;
    Refresh();
}

std::string IntCounter::Format() const {
    // With value2 at 12, a value1 of 11 gives "11/12", while 12 and 13 both give textWhenFull.
    if (textWhenFull.empty() || value1 < value2)
        return std::to_string(value1) + separator + std::to_string(value2);
    return textWhenFull;
}

void IntCounter::Refresh() {
    // Values set before ViewAwake has found the text are just stored, and shown by the Refresh
    // there.
    if (text)
        text->SetText(Format());
}

} // namespace Loomkit::Utils::UI

/*
 * Converts a number to a numeral by table lookup and writes it to the text component that Awake
 * finds.
 */
#include "framework/ui/RomanInt.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

#include <array>

namespace Loomkit::Utils::UI {

std::string RomanInt::ArabicToRoman(int value) {
    static constexpr std::array<const char*, 10> NUMERALS = {"I",  "II",  "III",  "IV", "V",
                                                             "VI", "VII", "VIII", "IX", "X"};
    // Keeps the index below within 0 to 9: 1 reads the first entry, 10 the last.
    if (value < 1 || value > static_cast<int>(NUMERALS.size()))
        return "?";
    return NUMERALS[static_cast<std::size_t>(value - 1)];
}

void RomanInt::Awake() {
    text = &GameObject().RequireComponent<Loom::Text>();
    Refresh();
}

void RomanInt::SetValue(int newValue) {
    value = newValue;
    Refresh();
}

void RomanInt::Refresh() {
    // The text is null until Awake, so an earlier SetValue only stores the number and Awake shows
    // it.
    if (text)
        text->SetText(ArabicToRoman(value));
}

} // namespace Loomkit::Utils::UI

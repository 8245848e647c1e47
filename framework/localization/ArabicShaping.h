#pragma once

#include <string>
#include <string_view>

namespace Loomkit::Localization {

// The platform's Arabic shaping routine, over FriBiDi: each line's letters are joined into their
// Arabic presentation forms (lam-alef as one ligature) and the line is put in display order by the
// Unicode bidirectional algorithm with a right-to-left paragraph (so digits and Latin words keep
// their own order inside it). As the routine reverses the whole text for display, line breaks
// included, the lines come out from the last to the first.
class ArabicShaping {
public:
    static std::string Shape(std::string_view utf8);
    // One line in display order, shaped.
    static std::string ShapeLine(std::string_view utf8);
};

} // namespace Loomkit::Localization

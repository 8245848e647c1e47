/*
 * Turns logical text into display order for drawing from left to right. Shape cuts the text at
 * line breaks, sends each line through ShapeLine and joins the results in reverse; ShapeLine
 * converts to code points for FriBidi and back to UTF-8.
 */
#include "framework/localization/ArabicShaping.h"

#include <fribidi.h>
#include <vector>

namespace Loomkit::Localization {

std::string ArabicShaping::ShapeLine(std::string_view utf8) {
    if (utf8.empty())
        return {};
    const std::string input(utf8);
    // UTF-8 has at most one code point per byte, so the byte count is room enough.
    std::vector<FriBidiChar> logical(input.size() + 1);
    const FriBidiStrIndex length = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, input.data(), static_cast<FriBidiStrIndex>(input.size()), logical.data());
    std::vector<FriBidiChar> visual(static_cast<std::size_t>(length) + 1);
    // FriBidi reports failure as 0; the line then comes back unshaped, in its logical order.
    FriBidiParType base = FRIBIDI_PAR_RTL;
    // Arabic joining and shaping into presentation forms and ligatures, then reordering.
    if (fribidi_log2vis(logical.data(), length, &base, visual.data(), nullptr, nullptr, nullptr) == 0)
        return input;
    // A ligature leaves a filler where its second letter was: it draws nothing and goes.
    std::vector<FriBidiChar> kept;
    kept.reserve(static_cast<std::size_t>(length));
    for (FriBidiStrIndex i = 0; i < length; ++i)
        if (visual[static_cast<std::size_t>(i)] != 0xFEFF)
            kept.push_back(visual[static_cast<std::size_t>(i)]);
    // A code point takes at most four bytes in UTF-8, and one more is for the terminating zero;
    // the resize below cuts the string to the bytes written.
    std::string out(kept.size() * 4 + 1, '\0');
    const FriBidiStrIndex bytes = fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, kept.data(),
                                                             static_cast<FriBidiStrIndex>(kept.size()), out.data());
    out.resize(static_cast<std::size_t>(bytes));
    return out;
}

std::string ArabicShaping::Shape(std::string_view utf8) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = utf8.find('\n', start);
        lines.push_back(ShapeLine(utf8.substr(start, end == std::string_view::npos ? end : end - start)));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    std::string out;
    // "a\nb" comes out as "b\na"; a trailing line break gives an empty last line and so ends up in
    // front.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        if (line != lines.rbegin())
            out += '\n';
        out += *line;
    }
    return out;
}

} // namespace Loomkit::Localization

#pragma once

#include "engine/ui/FontEngine.h"

#include <string>
#include <string_view>
#include <vector>

namespace Loom {

// Breaking a text into lines and choosing its size so it fits a box, in pixels, with any font
// engine. Texts use it; it is separate so it can be tested without one.
struct TextLayout {
    struct Line {
        std::string text;
        int width = 0;
    };
    struct Result {
        int pixelSize = 0;
        int lineHeight = 0;
        std::vector<Line> lines;
        int width = 0;  // widest line
        int height = 0; // lines × line height
        bool fits = true;      // the lines fit the box at pixelSize
        bool truncated = false; // lines or characters were dropped (and an ellipsis put in) to fit
    };

    // Lines of `text` at one size: split at '\n', and with `wrap` also where a line would be wider
    // than `maxWidth` (after spaces, between CJK characters, inside a word only when the word alone
    // is too wide).
    static std::vector<Line> Break(FontEngine& engine, UiFont font, int pixelSize, std::string_view text, int maxWidth,
                                   bool wrap, TextDirection direction);

    // The largest size from `maxSize` down to `minSize` at which the text fits `boxWidth` ×
    // `boxHeight`, keeping its words whole where any size does; when none fits, the text at
    // `minSize` cut to the box with an ellipsis ("…").
    static Result Fit(FontEngine& engine, UiFont font, int maxSize, int minSize, std::string_view text, int boxWidth,
                      int boxHeight, bool wrap, TextDirection direction);
};

} // namespace Loom

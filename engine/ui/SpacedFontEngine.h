#pragma once

#include "engine/ui/FontEngine.h"

#include <regex>
#include <string_view>
#include <vector>

namespace Loom {

// Letter spacing on top of another font engine: `spacing` extra pixels between the characters of a
// line (negative tightens). Each character is drawn where the unspaced line would put it plus the
// spacing so far, so kerning and shaping inside the line stay as the base engine made them.
// Combining marks stay with their letter. Lines with right-to-left or joining scripts are left
// unspaced: spacing would break their joins. With `tags`, text matching that pattern is no
// character of its own: it sticks to the character after it and adds no spacing.
class SpacedFontEngine final : public FontEngine {
public:
    SpacedFontEngine(FontEngine& base, int spacing, const std::regex* tags = nullptr)
        : base(base), spacing(spacing), tags(tags) {}

    Metrics GetMetrics(UiFont font, int pixelSize) override { return base.GetMetrics(font, pixelSize); }
    int MeasureWidth(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) override;
    PixelImage RenderLine(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) override;

    // The characters of a line as spacing sees them: each with its combining marks (and, with
    // `tags`, the tags before it).
    static std::vector<std::string_view> Characters(std::string_view utf8, const std::regex* tags = nullptr);
    // False for lines spacing must leave alone (right to left, or a joining script).
    static bool CanSpace(std::string_view utf8, TextDirection direction);

private:
    FontEngine& base;
    int spacing;
    const std::regex* tags;
};

} // namespace Loom

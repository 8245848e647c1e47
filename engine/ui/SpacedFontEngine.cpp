/*
 * Adds letter spacing on top of another font engine, which does the real measuring and drawing.
 * Text is cut into pieces that must stay whole, and each piece is drawn alone at its unspaced
 * offset plus the spacing of the pieces before it. With zero spacing, or text that CanSpace
 * refuses, calls go straight to base. Measuring and drawing use the same checks and the same
 * cutting, so the image is as wide as MeasureWidth says.
 */
#include "engine/ui/SpacedFontEngine.h"

#include <algorithm>
#include <cstdint>

namespace Loom {

namespace {

// Decodes the code point at `at` and moves past it; malformed bytes count as one character each.
std::uint32_t NextCodePoint(std::string_view text, std::size_t& at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
    // A sequence cut off by the end of the text counts its lead byte alone, so no read passes the
    // end.
    if (at + length > text.size())
        length = 1;
    // Keeps the payload bits of the lead byte. Example: C3 A9 gives 0x03, then 0x03 << 6 | 0x29,
    // which is 0xE9.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            // Only the lead byte is consumed, so decoding resumes at the very next byte and a good
            // character there is not lost.
            length = 1;
            code = lead;
            break;
        }
        code = (code << 6) | (byte(at + i) & 0x3F);
    }
    at += static_cast<std::size_t>(length);
    return code;
}

// Marks drawn on the character before them, and joiners that glue two characters into one.
bool AttachesToPrevious(std::uint32_t code) {
    return (code >= 0x0300 && code <= 0x036F) || (code >= 0x1AB0 && code <= 0x1AFF) ||
           (code >= 0x1DC0 && code <= 0x1DFF) || (code >= 0x20D0 && code <= 0x20FF) ||
           (code >= 0xFE00 && code <= 0xFE0F) || (code >= 0xFE20 && code <= 0xFE2F) || code == 0x200D ||
           (code >= 0xE0100 && code <= 0xE01EF);
}

// Covers scripts such as Arabic and Mongolian, whose letters change shape with their neighbours
// and would break apart if drawn one at a time.
bool IsRightToLeftOrJoining(std::uint32_t code) {
    return (code >= 0x0590 && code <= 0x08FF) || (code >= 0xFB1D && code <= 0xFDFF) ||
           (code >= 0xFE70 && code <= 0xFEFF) || (code >= 0x1800 && code <= 0x18AF);
}

} // namespace

bool SpacedFontEngine::CanSpace(std::string_view utf8, TextDirection direction) {
    if (direction == TextDirection::RightToLeft)
        return false;
    // A single such character turns spacing off for the whole line.
    for (std::size_t at = 0; at < utf8.size();)
        if (IsRightToLeftOrJoining(NextCodePoint(utf8, at)))
            return false;
    return true;
}

// Returns views into utf8, valid only while its text lives. Together they cover the text in order
// without gaps, which RenderLine relies on for its offsets. With tags matching <b> and </b>,
// "<b>A</b>B" gives "<b>A" and "</b>B".
std::vector<std::string_view> SpacedFontEngine::Characters(std::string_view utf8, const std::regex* tags) {
    std::vector<std::string_view> characters;
    const auto offsetOf = [&](std::string_view piece) { return static_cast<std::size_t>(piece.data() - utf8.data()); };
    const auto extendLast = [&](std::size_t end) {
        const std::size_t from = offsetOf(characters.back());
        characters.back() = utf8.substr(from, end - from);
    };
    constexpr std::size_t NONE = std::string_view::npos;
    std::size_t tagsStart = NONE; // tags waiting for the character they stick to
    std::size_t at = 0;
    while (at < utf8.size()) {
        if (tags) {
            std::match_results<std::string_view::const_iterator> match;
            // Matches only right at this position instead of searching ahead. An empty match is
            // refused because it would never advance the loop.
            if (std::regex_search(utf8.begin() + static_cast<std::ptrdiff_t>(at), utf8.end(), match, *tags,
                                  std::regex_constants::match_continuous) &&
                match.length(0) > 0) {
                if (tagsStart == NONE)
                    tagsStart = at;
                at += static_cast<std::size_t>(match.length(0));
                continue;
            }
        }
        const std::size_t before = at;
        const std::uint32_t code = NextCodePoint(utf8, at);
        // A mark at the start of the text or right after a tag has no piece to join directly and
        // begins its own.
        if (AttachesToPrevious(code) && tagsStart == NONE && !characters.empty()) {
            extendLast(at);
            continue;
        }
        const std::size_t start = tagsStart != NONE ? tagsStart : before;
        tagsStart = NONE;
        characters.push_back(utf8.substr(start, at - start));
    }
    // Tags at the end have no following character, so they join the last piece; text made of tags
    // alone becomes one piece.
    if (tagsStart != NONE) {
        if (characters.empty())
            characters.push_back(utf8.substr(tagsStart));
        else
            extendLast(utf8.size());
    }
    return characters;
}

int SpacedFontEngine::MeasureWidth(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) {
    const int width = base.MeasureWidth(font, pixelSize, utf8, direction);
    if (spacing == 0 || !CanSpace(utf8, direction))
        return width;
    const int count = static_cast<int>(Characters(utf8, tags).size());
    // Spacing goes between pieces and not after the last: 5 pieces, width 40 and spacing 2 give
    // 48. Negative spacing can shrink the width no further than 0.
    return std::max(0, width + spacing * std::max(0, count - 1));
}

PixelImage SpacedFontEngine::RenderLine(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) {
    if (spacing == 0 || !CanSpace(utf8, direction))
        return base.RenderLine(font, pixelSize, utf8, direction);
    const std::vector<std::string_view> characters = Characters(utf8, tags);
    PixelImage line(MeasureWidth(font, pixelSize, utf8, direction), base.GetMetrics(font, pixelSize).lineHeight);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::size_t offset = static_cast<std::size_t>(characters[i].data() - utf8.data());
        // Measures the whole text before the piece rather than adding up single widths, so the
        // base engine's own placement is kept. The prefix ends between pieces and never splits a
        // character.
        const int x =
            base.MeasureWidth(font, pixelSize, utf8.substr(0, offset), direction) + spacing * static_cast<int>(i);
        const PixelImage glyphs = base.RenderLine(font, pixelSize, characters[i], direction);
        // Coverage is white with alpha; overlapping cells (tight spacing) keep the stronger one.
        for (int y = 0; y < std::min(glyphs.height, line.height); ++y)
            for (int gx = 0; gx < glyphs.width; ++gx) {
                const int lx = x + gx;
                // Negative spacing can push a piece past either side of the line, so such columns
                // are skipped.
                if (lx < 0 || lx >= line.width)
                    continue;
                const std::uint8_t* from = glyphs.At(gx, y);
                std::uint8_t* to = line.At(lx, y);
                // On equal alpha the earlier piece's pixel stays.
                if (from[3] > to[3])
                    std::copy(from, from + 4, to);
            }
    }
    return line;
}

} // namespace Loom

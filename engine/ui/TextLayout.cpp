#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace Loom {
namespace {

constexpr std::string_view ELLIPSIS = "\xE2\x80\xA6";

// Length of the UTF-8 sequence starting with `lead`.
std::size_t SequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

char32_t CodepointAt(std::string_view s, std::size_t i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Limited to the bytes that remain, so a sequence cut off at the end of the string is not read
    // past it.
    const std::size_t n = std::min(SequenceLength(c), s.size() - i);
    if (n == 1)
        return c;
    // Keeps the payload bits of the lead byte, then appends six from each following byte. For E4
    // BD A0 the mask is 0x0F, and 4, 0x3D and 0x20 combine to U+4F60.
    char32_t cp = c & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n; ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

// Ideographs, kana and hangul may break between any two characters.
bool BreaksAnywhere(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

std::string_view TrimEnd(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view TrimStart(std::string_view s) {
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// A paragraph in display order read from the right (shaped Arabic): each line is the widest run
// of its right end that fits, cut after a space where one fits, so the lines keep the reader's
// order from top to bottom.
bool BreakVisualParagraph(FontEngine& engine, UiFont font, int size, std::string_view paragraph, int maxWidth,
                          std::size_t maxLines, std::vector<TextLayout::Line>& out, bool& brokeWord) {
    const auto measure = [&](std::string_view s) {
        return engine.MeasureWidth(font, size, s, TextDirection::VisualRightToLeft);
    };
    paragraph = TrimEnd(TrimStart(paragraph));
    while (!paragraph.empty()) {
        const int whole = measure(paragraph);
        if (whole <= maxWidth) {
            out.push_back({std::string(paragraph), whole});
            return out.size() <= maxLines;
        }
        if (out.size() + 2 > maxLines)
            return false;
        // From the right end leftwards: the last space that still fits, else the most characters.
        std::size_t spaceCut = paragraph.size(), charCut = paragraph.size();
        for (std::size_t i = paragraph.size(); i > 0;) {
            std::size_t begin = i - 1;
            while (begin > 0 && IsContinuation(paragraph[begin]))
                --begin;
            if (measure(TrimStart(paragraph.substr(begin))) > maxWidth)
                break;
            charCut = begin;
            if (paragraph[begin] == ' ')
                spaceCut = begin;
            i = begin;
        }
        std::size_t cut = spaceCut < paragraph.size() ? spaceCut : charCut;
        brokeWord = brokeWord || spaceCut >= paragraph.size();
        if (cut == paragraph.size()) { // not even one character fits: it goes on a line of its own
            cut = paragraph.size() - 1;
            while (cut > 0 && IsContinuation(paragraph[cut]))
                --cut;
        }
        const std::string_view line = TrimStart(paragraph.substr(cut));
        out.push_back({std::string(line), measure(line)});
        if (out.size() > maxLines)
            return false;
        paragraph = TrimEnd(paragraph.substr(0, cut));
    }
    return true;
}

// False as soon as the lines are known to be more than `maxLines` (`out` is then incomplete).
bool BreakParagraph(FontEngine& engine, UiFont font, int size, std::string_view paragraph, int maxWidth,
                    TextDirection direction, std::size_t maxLines, std::vector<TextLayout::Line>& out,
                    bool& brokeWord) {
    const auto measure = [&](std::string_view s) { return engine.MeasureWidth(font, size, s, direction); };
    while (!paragraph.empty()) {
        const std::string_view trimmed = TrimEnd(paragraph);
        const int whole = measure(trimmed);
        if (whole <= maxWidth) {
            out.push_back({std::string(trimmed), whole});
            return out.size() <= maxLines;
        }
        // Too wide: more than one character makes at least two lines (the cut below always leaves
        // some of them), so a text that may not have them needs no search for where to cut.
        const bool oneCharacter =
            trimmed.empty() || SequenceLength(static_cast<unsigned char>(trimmed[0])) >= trimmed.size();
        if (out.size() + (oneCharacter ? 1 : 2) > maxLines)
            return false;
        // The last break opportunity that still fits; else the longest run of characters that fits.
        std::size_t lastBreak = 0, fittingChars = 0;
        for (std::size_t i = 0; i < paragraph.size();) {
            const std::size_t next = i + SequenceLength(static_cast<unsigned char>(paragraph[i]));
            const char32_t cp = CodepointAt(paragraph, i);
            const std::size_t end = std::min(next, paragraph.size());
            if (measure(TrimEnd(paragraph.substr(0, end))) > maxWidth)
                break;
            fittingChars = end;
            if (cp == ' ' || BreaksAnywhere(cp) ||
                (end < paragraph.size() && BreaksAnywhere(CodepointAt(paragraph, end))))
                lastBreak = end;
            i = end;
        }
        std::size_t cut = lastBreak > 0 ? lastBreak : fittingChars;
        brokeWord = brokeWord || lastBreak == 0;
        if (cut == 0) // not even one character fits: it goes on a line of its own
            cut = SequenceLength(static_cast<unsigned char>(paragraph[0]));
        cut = std::min(cut, paragraph.size());
        const std::string_view line = TrimEnd(paragraph.substr(0, cut));
        out.push_back({std::string(line), measure(line)});
        if (out.size() > maxLines)
            return false;
        paragraph.remove_prefix(cut);
        while (!paragraph.empty() && paragraph.front() == ' ')
            paragraph.remove_prefix(1);
    }
    return true;
}

// TextLayout::Break, giving up (false, `lines` incomplete) once the lines are known to be more than
// `maxLines`. `brokeWord` is set when a word too wide for a line of its own had to be cut inside.
bool BreakAtMost(FontEngine& engine, UiFont font, int pixelSize, std::string_view text, int maxWidth, bool wrap,
                 TextDirection direction, std::size_t maxLines, std::vector<TextLayout::Line>& lines,
                 bool& brokeWord) {
    // A line break at the very end closes the last line; it does not open an empty one (the
    // localization's Arabic texts end with one).
    if (!text.empty() && text.back() == '\n')
        text.remove_suffix(1);
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t newline = text.find('\n', start);
        const std::string_view paragraph =
            text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start);
        if (!wrap || paragraph.empty()) {
            lines.push_back({std::string(paragraph), engine.MeasureWidth(font, pixelSize, paragraph, direction)});
            if (lines.size() > maxLines)
                return false;
        } else if (direction == TextDirection::VisualRightToLeft) {
            if (!BreakVisualParagraph(engine, font, pixelSize, paragraph, maxWidth, maxLines, lines, brokeWord))
                return false;
        } else if (!BreakParagraph(engine, font, pixelSize, paragraph, maxWidth, direction, maxLines, lines,
                                   brokeWord)) {
            return false;
        }
        if (newline == std::string_view::npos)
            break;
        start = newline + 1;
    }
    return true;
}

} // namespace

std::vector<TextLayout::Line> TextLayout::Break(FontEngine& engine, UiFont font, int pixelSize, std::string_view text,
                                                int maxWidth, bool wrap, TextDirection direction) {
    std::vector<Line> lines;
    bool brokeWord = false;
    BreakAtMost(engine, font, pixelSize, text, maxWidth, wrap, direction, std::numeric_limits<std::size_t>::max(),
                lines, brokeWord);
    return lines;
}

TextLayout::Result TextLayout::Fit(FontEngine& engine, UiFont font, int maxSize, int minSize, std::string_view text,
                                   int boxWidth, int boxHeight, bool wrap, TextDirection direction) {
    minSize = std::max(1, std::min(minSize, maxSize));
    maxSize = std::max(1, maxSize);
    // The lines at one size. A probe stops breaking once the lines are more than the box holds:
    // such a size does not fit, and its lines are never used.
    // With `wholeWords` a size at which a word must be cut inside ("Suggeri|mento") does not fit.
    const auto at = [&](int size, bool probe, bool wholeWords = false) {
        Result r;
        r.pixelSize = size;
        r.lineHeight = engine.GetMetrics(font, size).lineHeight;
        const std::size_t maxLines = probe && r.lineHeight > 0
                                         ? static_cast<std::size_t>(std::max(0, boxHeight / r.lineHeight))
                                         : std::numeric_limits<std::size_t>::max();
        bool brokeWord = false;
        if (!BreakAtMost(engine, font, size, text, boxWidth, wrap, direction, maxLines, r.lines, brokeWord) ||
            (wholeWords && brokeWord)) {
            r.fits = false;
            return r;
        }
        for (const Line& line : r.lines)
            r.width = std::max(r.width, line.width);
        r.height = static_cast<int>(r.lines.size()) * r.lineHeight;
        r.fits = r.width <= boxWidth && r.height <= boxHeight;
        return r;
    };
    Result best = at(maxSize, true, true);
    if (best.fits)
        return best;
    // Fitting is monotone in the size: search the largest size that fits, first keeping every word
    // whole (a smaller size reads better than a word cut in two), then allowing cuts inside words.
    for (const bool wholeWords : {true, false}) {
        int low = minSize, high = maxSize - (wholeWords ? 1 : 0);
        std::optional<Result> found;
        while (low <= high) {
            const int mid = (low + high) / 2;
            Result r = at(mid, true, wholeWords);
            if (r.fits) {
                found = std::move(r);
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
        if (found)
            return *found;
    }

    // Nothing fits: keep the lines that fit at the smallest size and end the last with an ellipsis.
    Result r = at(minSize, false);
    const int keep = std::max(1, r.lineHeight > 0 ? boxHeight / r.lineHeight : 1);
    const bool droppedLines = static_cast<int>(r.lines.size()) > keep;
    if (droppedLines)
        r.lines.resize(static_cast<std::size_t>(keep));
    // A text in display order read from the right loses its left end, where its reader ends.
    const bool fromLeft = direction == TextDirection::VisualRightToLeft;
    const auto ellipsize = [&](Line& line) {
        std::string kept = line.text;
        while (fromLeft) {
            const std::string candidate = std::string(ELLIPSIS) + std::string(TrimStart(kept));
            const int width = engine.MeasureWidth(font, minSize, candidate, direction);
            if (width <= boxWidth || kept.empty()) {
                line = {candidate, width};
                return;
            }
            std::size_t cut = 1;
            while (cut < kept.size() && IsContinuation(kept[cut]))
                ++cut;
            kept.erase(0, cut);
        }
        while (true) {
            const std::string candidate = std::string(TrimEnd(kept)) + std::string(ELLIPSIS);
            const int width = engine.MeasureWidth(font, minSize, candidate, direction);
            if (width <= boxWidth || kept.empty()) {
                line = {candidate, width};
                return;
            }
            // Drop the last character (a whole UTF-8 sequence).
            std::size_t cut = kept.size() - 1;
            while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80)
                --cut;
            kept.resize(cut);
        }
    };
    for (std::size_t i = 0; i < r.lines.size(); ++i)
        if (r.lines[i].width > boxWidth || (droppedLines && i + 1 == r.lines.size()))
            ellipsize(r.lines[i]);
    r.width = 0;
    for (Line& line : r.lines)
        r.width = std::max(r.width, line.width);
    r.height = static_cast<int>(r.lines.size()) * r.lineHeight;
    r.truncated = true;
    r.fits = false;
    return r;
}

} // namespace Loom

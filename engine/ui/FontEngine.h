#pragma once

#include "engine/render/PixelImage.h"

#include <string_view>

namespace Loom {

// The faces interface texts are set in: a rounded display face for titles and numbers, a plain face
// for body text, each regular or bold. The font engine picks the files (and the fallback faces for
// scripts a face does not cover).
enum class UiFont { Body, BodyBold, Display, DisplayBold };

// Writing direction of a text. Auto takes it from the first strong character (Arabic and Hebrew
// letters: right to left). Reordering mixed-direction lines is the caller's business: the
// localization hands over Arabic already joined into presentation forms and in display order,
// which is VisualRightToLeft: drawn left to right exactly as given (no second reordering), its
// wrapped lines taken from its right end, where a right-to-left reader starts. A text element
// with Auto takes that direction by itself for a text holding Arabic presentation forms.
enum class TextDirection { Auto, LeftToRight, RightToLeft, VisualRightToLeft };

// Whether the UTF-8 text holds Arabic presentation forms (U+FB50..U+FDFF, U+FE70..U+FEFF): text
// shaped for display, already in visual order.
bool HoldsPresentationForms(std::string_view utf8);

// Measures and rasterises single lines of text for the interface; the SDL backend implements it
// with shaped text and per-script fallback faces, tests with a fixed-width stand-in. One engine is
// current at a time (set by the platform at start), like the render device.
class FontEngine {
public:
    struct Metrics {
        int lineHeight = 0; // distance between baselines of two lines, pixels
        int ascent = 0;
    };

    virtual ~FontEngine();

    // The engine in use, or nullptr (texts then draw nothing).
    static FontEngine* Current();
    // Not owned; nullptr for none. Returns the previous one.
    static FontEngine* SetCurrent(FontEngine* engine);

    virtual Metrics GetMetrics(UiFont font, int pixelSize) = 0;
    // Advance width of the line in pixels, as RenderLine would draw it.
    virtual int MeasureWidth(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) = 0;
    // White glyphs (coverage in alpha) of one line, lineHeight high; empty for an empty line.
    virtual PixelImage RenderLine(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) = 0;
};

} // namespace Loom

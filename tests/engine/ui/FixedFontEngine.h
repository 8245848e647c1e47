#pragma once

#include "engine/ui/FontEngine.h"

namespace Loom::Testing {

// A font engine where every character is half the pixel size wide and lines are 1.25 sizes apart,
// so layouts can be worked out by hand. It fills each drawn character's cell with full coverage.
class FixedFontEngine final : public FontEngine {
public:
    FixedFontEngine() { previous = SetCurrent(this); }
    ~FixedFontEngine() override { SetCurrent(previous); }

    int measured = 0, rendered = 0;

    static int Characters(std::string_view s) {
        int n = 0;
        for (unsigned char c : s)
            n += (c & 0xC0) != 0x80;
        return n;
    }
    Metrics GetMetrics(UiFont, int px) override { return {px + px / 4, px}; }
    int MeasureWidth(UiFont, int px, std::string_view s, TextDirection) override {
        ++measured;
        return Characters(s) * (px / 2);
    }
    PixelImage RenderLine(UiFont font, int px, std::string_view s, TextDirection d) override {
        ++rendered;
        PixelImage image(MeasureWidth(font, px, s, d), GetMetrics(font, px).lineHeight);
        for (auto& byte : image.rgba)
            byte = 255;
        return image;
    }

private:
    FontEngine* previous = nullptr;
};

} // namespace Loom::Testing

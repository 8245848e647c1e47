#pragma once

#include "engine/sdl/SdlOwners.h"
#include "engine/ui/FontEngine.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace Loom {

// The interface's font engine over SDL_ttf (shaped with HarfBuzz). Each UiFont is a face found
// through fontconfig (display: Comfortaa; body: DejaVu Sans), followed by fallback faces for
// the scripts it lacks (DejaVu Sans for Arabic, Hebrew, Greek and Cyrillic; WenQuanYi Micro Hei for
// Chinese, Japanese and Korean): a line is cut into runs of one face and one script, each shaped
// with its script and direction, and right-to-left lines place their runs from the right. A line
// already in display order (VisualRightToLeft) is drawn as given, left to right, unshaped again.
// Each face's file is mapped into memory once, when a size of it is first needed, and every size
// is opened from that memory (FreeType then reads glyphs without a system call each).
// Needs TTF_Init; throws std::runtime_error naming the Debian package when a face is missing.
class SdlFontEngine final : public FontEngine {
public:
    SdlFontEngine();
    ~SdlFontEngine() override;
    SdlFontEngine(const SdlFontEngine&) = delete;
    SdlFontEngine& operator=(const SdlFontEngine&) = delete;

    Metrics GetMetrics(UiFont font, int pixelSize) override;
    int MeasureWidth(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) override;
    PixelImage RenderLine(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) override;

    // The face (an index into FaceFiles) that draws `codepoint` in `font`: the first of its chain
    // that has the glyph, or -1 when none has (it would show as a box).
    int FaceOf(UiFont font, char32_t codepoint);

    // The font file behind each face, in fallback order, for messages and tests.
    const std::vector<std::string>& FaceFiles() const { return files; }

private:
    struct Run {
        std::size_t begin, end;
        int face; // index into files
        const char* script;
        bool rightToLeft;
    };
    void SplitRuns(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction, std::vector<Run>& runs,
                   bool& lineRightToLeft);
    TTF_Font* Open(int face, int pixelSize);
    void Prepare(TTF_Font* f, const Run& run);

    // A face file mapped read-only; null when it could not be (the file is then opened by name).
    struct Mapping {
        const void* bytes = nullptr;
        std::size_t length = 0;
    };
    const Mapping& Mapped(int face);

    std::vector<std::string> files;                 // primary faces first, then fallbacks
    std::vector<std::optional<Mapping>> mappings;   // per face, once tried
    std::map<UiFont, std::vector<int>> chains;      // faces tried for each UiFont, in order
    std::map<std::pair<int, int>, TtfFontPtr> open; // (face, pixel size)
    std::vector<Run> runs;
};

} // namespace Loom

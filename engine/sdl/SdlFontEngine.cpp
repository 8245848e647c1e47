/*
 * Measures and draws single lines of UTF-8 text through SDL_ttf, choosing faces from a fallback
 * chain. MeasureWidth and RenderLine both let SplitRuns cut the text into runs of one face and
 * script, then have Prepare set up the font of each run before SDL_ttf shapes it. Open supplies
 * those fonts from a cache keyed by face and pixel size, backed by file mappings that are shared
 * between sizes. The run list and the direction set on a cached font are shared state, so calls on
 * one engine must not overlap.
 */
#include "engine/sdl/SdlFontEngine.h"

#include "engine/sdl/FontLocator.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <fcntl.h>
#include <optional>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Loom {
namespace {

struct FaceSpec {
    const char* family;
    bool bold;
    const char* package;
};
// Index 0..3 are the UiFont faces; the rest are fallbacks.
constexpr FaceSpec FACES[] = {
    {"DejaVu Sans", false, "fonts-dejavu-core"},
    {"DejaVu Sans", true, "fonts-dejavu-core"},
    {"Comfortaa", false, "fonts-comfortaa"},
    {"Comfortaa", true, "fonts-comfortaa"},
    {"WenQuanYi Micro Hei", false, "fonts-wqy-microhei"},
};
// Indices into FACES. Reordering the table means changing these and the literal indices in the
// constructor's chains.
constexpr int BODY = 0, BODY_BOLD = 1, CJK = 4;

// Reads the code point at `i` and moves `i` past it; `i` must be below s.size(). The sequence
// length comes from the lead byte alone.
char32_t Decode(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // The mask strips the length bits of the lead byte. For E2 82 AC, n is 3 and the mask 0x0F
    // leaves 2; the two trailing bytes add six bits each, giving 0x20AC.
    char32_t cp = n == 1 ? c : c & (0xFF >> (n + 1));
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
        cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    // A sequence cut off at the end of the text stops at s.size(), so run offsets stay valid for
    // substr.
    i = std::min(s.size(), i + n);
    return cp;
}

// ISO 15924 code of a letter's script; nullptr for characters of no script (spaces, digits, marks of
// punctuation), which join the run around them.
const char* ScriptOf(char32_t cp) {
    if ((cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= 0xC0 && cp <= 0x24F))
        return "Latn";
    if (cp >= 0x370 && cp <= 0x3FF)
        return "Grek";
    if (cp >= 0x400 && cp <= 0x52F)
        return "Cyrl";
    if (cp >= 0x590 && cp <= 0x5FF)
        return "Hebr";
    if ((cp >= 0x600 && cp <= 0x6FF) || (cp >= 0x750 && cp <= 0x77F) || (cp >= 0xFB50 && cp <= 0xFDFF) ||
        (cp >= 0xFE70 && cp <= 0xFEFF))
        return "Arab";
    if ((cp >= 0x3040 && cp <= 0x30FF))
        return "Kana";
    if ((cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0x1100 && cp <= 0x11FF))
        return "Hang";
    if ((cp >= 0x2E80 && cp <= 0x2FFF) || (cp >= 0x3400 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
        (cp >= 0x20000 && cp <= 0x2FFFF))
        return "Hani";
    return nullptr;
}

bool IsRightToLeft(const char* script) {
    return script != nullptr && (std::string_view(script) == "Arab" || std::string_view(script) == "Hebr");
}

} // namespace

SdlFontEngine::SdlFontEngine() {
    // FindFace throws when a family is not installed, so construction fails unless all the faces
    // are found.
    for (const FaceSpec& spec : FACES)
        files.push_back(FontLocator::FindFace(spec.family, spec.bold, spec.package));
    // Sized once here, because Mapped hands out references to the elements.
    mappings.resize(files.size());
    // Chains are in order of preference. The first face also sets the line metrics and stands in
    // when no face has a glyph.
    chains[UiFont::Body] = {0, CJK};
    chains[UiFont::BodyBold] = {1, BODY, CJK};
    chains[UiFont::Display] = {2, BODY, CJK};
    chains[UiFont::DisplayBold] = {3, BODY_BOLD, CJK};
}

SdlFontEngine::~SdlFontEngine() {
    // Fonts read glyph data from the mappings while open, so they must close before munmap. Left
    // to member destruction, they would close after this body, too late.
    open.clear();
    // No font reads its file any more (closed, or gone with SDL_ttf's FreeType).
    for (const std::optional<Mapping>& mapping : mappings)
        if (mapping && mapping->bytes != nullptr)
            ::munmap(const_cast<void*>(mapping->bytes), mapping->length);
}

const SdlFontEngine::Mapping& SdlFontEngine::Mapped(int face) {
    std::optional<Mapping>& mapping = mappings[static_cast<std::size_t>(face)];
    if (mapping)
        return *mapping;
    // The empty entry is stored before trying, so a failure is remembered: later calls return it
    // at once, and Open loads the file by path instead.
    mapping.emplace();
    const int fd = ::open(files[static_cast<std::size_t>(face)].c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return *mapping;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0) {
        const auto length = static_cast<std::size_t>(status.st_size);
        // The mapping outlives its descriptor, which can therefore be closed right after.
        void* bytes = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
        if (bytes != MAP_FAILED)
            *mapping = {bytes, length};
    }
    ::close(fd);
    return *mapping;
}

TTF_Font* SdlFontEngine::Open(int face, int pixelSize) {
    if (pixelSize <= 0)
        throw std::invalid_argument("SdlFontEngine: pixel size must be positive");
    const auto key = std::make_pair(face, pixelSize);
    if (const auto it = open.find(key); it != open.end())
        return it->second.get();
    const Mapping& mapped = Mapped(face);
    TTF_Font* font = nullptr;
    if (mapped.bytes != nullptr) {
        SDL_RWops* memory = SDL_RWFromConstMem(mapped.bytes, static_cast<int>(mapped.length));
        // The 1 makes SDL_ttf free the stream, also when opening fails. The mapped bytes remain
        // the engine's.
        font = memory != nullptr ? TTF_OpenFontRW(memory, 1, pixelSize) : nullptr;
    } else {
        font = TTF_OpenFont(files[static_cast<std::size_t>(face)].c_str(), pixelSize);
    }
    if (font == nullptr)
        throw std::runtime_error("TTF_OpenFont '" + files[static_cast<std::size_t>(face)] + "': " + TTF_GetError());
    // The cache keeps ownership; callers borrow the pointer and must not close it.
    return open.emplace(key, TtfFontPtr(font)).first->second.get();
}

FontEngine::Metrics SdlFontEngine::GetMetrics(UiFont font, int pixelSize) {
    TTF_Font* f = Open(chains.at(font).front(), pixelSize);
    return {TTF_FontLineSkip(f), TTF_FontAscent(f)};
}

int SdlFontEngine::FaceOf(UiFont font, char32_t codepoint) {
    // Which glyphs a face has does not depend on size, so one fixed size serves for the lookup.
    for (int candidate : chains.at(font))
        if (TTF_GlyphIsProvided32(Open(candidate, 16), codepoint))
            return candidate;
    return -1;
}

void SdlFontEngine::SplitRuns(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction,
                              std::vector<Run>& out, bool& lineRightToLeft) {
    out.clear();
    const std::vector<int>& chain = chains.at(font);
    std::optional<bool> firstStrong;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t begin = i;
        const char32_t cp = Decode(utf8, i);
        const char* script = ScriptOf(cp);
        // The first character with a script decides the direction of an Auto line; leading digits
        // and spaces are passed over.
        if (!firstStrong && script != nullptr)
            firstStrong = IsRightToLeft(script);
        if (!out.empty()) {
            Run& last = out.back();
            const bool sameScript =
                script == nullptr || last.script == nullptr || std::string_view(last.script) == script;
            // The current run's face is tried before the chain, so a space or digit after fallback
            // text stays in that run even if an earlier face has it.
            if (sameScript && TTF_GlyphIsProvided32(Open(last.face, pixelSize), cp)) {
                last.end = i;
                // A run begun by digits or spaces takes the script of its first letter. In "12 "
                // followed by Hebrew, the whole run becomes right to left if its face has the
                // letters.
                if (last.script == nullptr && script != nullptr) {
                    last.script = script;
                    last.rightToLeft = IsRightToLeft(script);
                }
                continue;
            }
        }
        int face = chain.front();
        for (int candidate : chain)
            if (TTF_GlyphIsProvided32(Open(candidate, pixelSize), cp)) {
                face = candidate;
                break;
            }
        // Offsets are bytes, with the end exclusive: a two-letter Latin word, a space and a
        // three-byte Han character give runs 0..3 and 3..6.
        out.push_back({begin, i, face, script, IsRightToLeft(script)});
    }
    lineRightToLeft =
        direction == TextDirection::RightToLeft || (direction == TextDirection::Auto && firstStrong.value_or(false));
    // Display order as given: every run left to right, and the shaper told of no script, so it
    // neither reverses nor joins the presentation forms a second time.
    if (direction == TextDirection::VisualRightToLeft)
        for (Run& run : out) {
            run.rightToLeft = false;
            run.script = nullptr;
        }
}

// Both settings persist on the cached font, so this must precede each measuring or rendering of a
// run. Without a script, "Zyyy" (common) replaces whatever the previous run left.
void SdlFontEngine::Prepare(TTF_Font* f, const Run& run) {
    TTF_SetFontDirection(f, run.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(f, run.script != nullptr ? run.script : "Zyyy");
}

int SdlFontEngine::MeasureWidth(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) {
    if (utf8.empty())
        return 0;
    bool rtl = false;
    SplitRuns(font, pixelSize, utf8, direction, runs, rtl);
    // The sum is the same in either run order, so `rtl` is not consulted. A run that fails to
    // measure adds nothing.
    int width = 0;
    for (const Run& run : runs) {
        TTF_Font* f = Open(run.face, pixelSize);
        Prepare(f, run);
        const std::string part(utf8.substr(run.begin, run.end - run.begin));
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, part.c_str(), &w, &h) == 0)
            width += w;
    }
    return width;
}

PixelImage SdlFontEngine::RenderLine(UiFont font, int pixelSize, std::string_view utf8, TextDirection direction) {
    if (utf8.empty())
        return {};
    bool rtl = false;
    SplitRuns(font, pixelSize, utf8, direction, runs, rtl);
    TTF_Font* primary = Open(chains.at(font).front(), pixelSize);
    const int lineHeight = TTF_FontLineSkip(primary), ascent = TTF_FontAscent(primary);
    struct Piece {
        SdlSurfacePtr surface;
        int ascent;
    };
    std::vector<Piece> pieces;
    int width = 0;
    for (const Run& run : runs) {
        TTF_Font* f = Open(run.face, pixelSize);
        Prepare(f, run);
        const std::string part(utf8.substr(run.begin, run.end - run.begin));
        const SdlSurfacePtr s(TTF_RenderUTF8_Blended(f, part.c_str(), {255, 255, 255, 255}));
        if (s == nullptr)
            continue; // a run of only spaces may render to nothing
        // This format puts alpha in the top byte of each 32-bit pixel, which is where the copy
        // loop below reads coverage.
        SdlSurfacePtr converted(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
        if (converted == nullptr)
            continue;
        width += converted->w;
        pieces.push_back({std::move(converted), TTF_FontAscent(f)});
    }
    // At least one pixel each way, even if no run produced a surface.
    PixelImage image(std::max(1, width), std::max(1, lineHeight));
    // Runs stay in text order and the pen moves instead. Right to left, pieces 30 and 20 wide
    // start from 50 and land at 20 and 0.
    int x = rtl ? width : 0;
    for (const Piece& piece : pieces) {
        SDL_Surface* s = piece.surface.get();
        if (rtl)
            x -= s->w;
        // Lines up baselines across faces. With a line ascent of 20, a piece of ascent 17 starts
        // at row 3; one of ascent 24 starts at -4 and loses its top four rows to the check below.
        const int y0 = ascent - piece.ascent;
        SDL_LockSurface(s);
        for (int y = 0; y < s->h; ++y) {
            const int ty = y0 + y;
            if (ty < 0 || ty >= image.height)
                continue;
            // Pitch is in bytes and may include padding, so the row is found before casting to
            // pixels.
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
            for (int px = 0; px < s->w; ++px) {
                const int tx = x + px;
                if (tx < 0 || tx >= image.width)
                    continue;
                std::uint8_t* to = image.At(tx, ty);
                to[0] = to[1] = to[2] = 255;
                to[3] = std::max<std::uint8_t>(to[3], static_cast<std::uint8_t>(row[px] >> 24));
            }
        }
        SDL_UnlockSurface(s);
        if (!rtl)
            x += s->w;
    }
    return image;
}

} // namespace Loom

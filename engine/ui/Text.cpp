/*
 * Turns a string into one cached texture and draws it as a single tinted quad. The setters store
 * values, and those that affect the measured size mark the layout dirty; they leave the texture
 * alone. Populate compares a key of pixel sizes, box and style, plus the drawn string, with what
 * the texture was made from, and calls Rasterise on a difference. Rasterise lets TextLayout::Fit
 * choose size and lines, then composes the glyph images. Measuring and drawing both read Shown(),
 * so a looked-up translation replaces the raw text in each. The lookup and the set of live texts
 * are shared by all instances.
 */
#include "engine/ui/Text.h"

#include "engine/base/Log.h"
#include "engine/render/RenderDevice.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpacedFontEngine.h"
#include "engine/ui/UiNames.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
#include <utility>

namespace Loom {
namespace {
std::uint64_t rasterisations = 0;
// A function-local static is built at first use, so a Text constructed during static
// initialisation still finds it ready.
Text::KeyTextLookup& KeyLookup() {
    static Text::KeyTextLookup lookup;
    return lookup;
}
// Every text, so a change of language reaches those made before the lookup was set too.
std::unordered_set<Text*>& KeyedTexts() {
    static std::unordered_set<Text*> texts;
    return texts;
}
} // namespace

Text::Text(std::string text, UiFont font, float fontSize)
    : text(std::move(text)), font(font), fontSize(std::max(0.0f, fontSize)) {
    KeyedTexts().insert(this);
    LookUp();
}

Text::~Text() {
    // The set holds raw pointers, so an entry must go before the object does, or RefreshKeyTexts
    // would follow a dangling one.
    KeyedTexts().erase(this);
    ReleaseTexture();
}

// Asks about the raw text, not the shown one, so a key can be translated again later. With no
// lookup or no answer keyText is empty and Shown() falls back to the text. It does not mark the
// layout; callers do that.
void Text::LookUp() {
    const KeyTextLookup& lookup = KeyLookup();
    keyText = lookup ? lookup(text) : std::nullopt;
}

void Text::RefreshKeyTexts() {
    // The lookup runs inside this loop, so it must not create or destroy a Text: that would change
    // the set being iterated.
    for (Text* keyed : KeyedTexts()) {
        const std::optional<std::string> before = keyed->keyText;
        keyed->LookUp();
        // Only a changed answer costs a layout pass; the texture follows by itself, as Populate
        // compares the drawn string with Shown().
        if (keyed->keyText != before)
            keyed->Changed();
    }
}

TextDirection Text::ShownDirection() const {
    // Only Auto is examined; a direction set explicitly is returned as it is.
    if (direction == TextDirection::Auto && HoldsPresentationForms(Shown()))
        return TextDirection::VisualRightToLeft;
    return direction;
}

Text::HAlign Text::ShownHAlign() const {
    if (hAlign != HAlign::Start)
        return hAlign;
    const TextDirection shown = ShownDirection();
    if (shown == TextDirection::VisualRightToLeft || shown == TextDirection::RightToLeft)
        return HAlign::Right;
    if (shown == TextDirection::Auto) {
        // The first strong letter decides, as the font engine does: Arabic or Hebrew start on the right.
        for (const char c : Shown()) {
            // Works on UTF-8 bytes, not characters. Digits, spaces and continuation bytes (0x80 to
            // 0xBF) match neither test and are skipped: in "12 " followed by a Hebrew letter, the
            // lead byte 0xD7 is the first to decide and gives Right. A text with no deciding byte
            // falls through to Left.
            const auto b = static_cast<unsigned char>(c);
            if (b >= 0xD6 && b <= 0xDB)
                return HAlign::Right;
            if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= 0xC3 && b <= 0xD5) || b >= 0xE0)
                return HAlign::Left;
        }
    }
    return HAlign::Left;
}

std::uint64_t Text::RasterisationCount() {
    return rasterisations;
}

void Text::OnDestroy() {
    ReleaseTexture();
}

void Text::ReleaseTexture() {
    RenderDevice* device = RenderDevice::Current();
    // A texture handle means something only to the device that made it. After a device change the
    // serials differ and the handle is just forgotten, since the new device could use the same
    // number for another texture.
    if (texture != 0 && device != nullptr && device->Serial() == textureDevice)
        device->DestroyTexture(texture);
    texture = 0;
    // Without a key the next Populate has to rasterise again. A second call, from the destructor
    // after OnDestroy, finds texture 0 and destroys nothing.
    cachedKey.reset();
}

// A text's size feeds layout groups and fitters, so a change asks for a new layout.
void Text::Changed() {
    if (const RectTransform* rect = GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

Text::KeyTextLookup Text::SetKeyTextLookup(KeyTextLookup lookup) {
    return std::exchange(KeyLookup(), std::move(lookup));
}

void Text::SetText(std::string value) {
    if (value == text)
        return;
    text = std::move(value);
    LookUp();
    Changed();
}

void Text::SetFont(UiFont value) {
    if (value == font)
        return;
    font = value;
    Changed();
}

void Text::SetFontSize(float value) {
    value = std::max(0.0f, value);
    if (value == fontSize)
        return;
    fontSize = value;
    Changed();
}

void Text::SetAlignment(HAlign horizontal, VAlign vertical) {
    // No layout is requested because alignment does not enter the preferred size. Horizontal
    // alignment is part of the key and so leads to a new texture; vertical alignment only moves
    // the quad.
    hAlign = horizontal;
    vAlign = vertical;
}

void Text::SetWrap(bool value) {
    if (value == wrap)
        return;
    wrap = value;
    Changed();
}

void Text::SetBestFit(bool value, float minSize) {
    bestFit = value;
    // The minimum also applies with best fit off, since Fit receives it either way; best fit only
    // decides whether shrinking is warned about.
    minFontSize = std::max(1.0f, minSize);
    Changed();
}

void Text::SetDirection(TextDirection value) {
    if (value == direction)
        return;
    direction = value;
    Changed();
}

void Text::SetLetterSpacing(float spacing, const std::regex* tags) {
    // Tags are compared by address, so a regex altered in place is not noticed as a change.
    if (spacing == letterSpacing && tags == spacingTags)
        return;
    letterSpacing = spacing;
    spacingTags = tags;
    Changed();
}

Vector2 Text::GetPreferredSize() {
    FontEngine* current = FontEngine::Current();
    const RectTransform* rect = GetComponent<RectTransform>();
    const float width = rect ? rect->GetRect().width : 0.0f;
    if (current == nullptr || Shown().empty())
        return {0.0f, Shown().empty() ? 0.0f : fontSize};
    // The rectangle's width counts only for wrapping text, so resizing the box of an unwrapped one
    // keeps the cached size.
    if (preferred && preferred->text == Shown() && preferred->font == font && preferred->fontSize == fontSize &&
        preferred->letterSpacing == letterSpacing && preferred->wrap == wrap && (!wrap || preferred->width == width))
        return preferred->size;
    const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    // Measured at one pixel per unit, like the sizes below.
    const float unitsToPixels = fontSize > 0.0f ? static_cast<float>(px) / fontSize : 1.0f;
    SpacedFontEngine spaced(*current, static_cast<int>(std::lround(letterSpacing * unitsToPixels)), spacingTags);
    FontEngine* engine = letterSpacing != 0.0f ? static_cast<FontEngine*>(&spaced) : current;
    const int lineHeight = engine->GetMetrics(font, px).lineHeight;
    const TextDirection shownDirection = ShownDirection();
    // The width reported is that of the widest unwrapped line, even for wrapping text; wrapping
    // changes only the line count, and so the height. Before the rectangle has a width, explicit
    // line breaks alone are counted.
    const auto unwrapped = TextLayout::Break(*engine, font, px, Shown(), 0, false, shownDirection);
    int widest = 0;
    for (const auto& line : unwrapped)
        widest = std::max(widest, line.width);
    std::size_t lines = unwrapped.size();
    if (wrap && width > 0.0f)
        lines = TextLayout::Break(*engine, font, px, Shown(), static_cast<int>(width), true, shownDirection).size();
    // Sizes were measured at one pixel per unit; scale them back to the asked size.
    const float k = fontSize / static_cast<float>(px);
    const Vector2 size{static_cast<float>(widest) * k, static_cast<float>(lines * lineHeight) * k};
    preferred = PreferredCache{Shown(), font, fontSize, width, letterSpacing, wrap, size};
    return size;
}

void Text::Rasterise(FontEngine& plain, RenderDevice& device, const Key& key) {
    ++rasterisations;
    SpacedFontEngine spaced(plain, key.spacingPixels, key.spacingTags);
    FontEngine& engine = key.spacingPixels != 0 ? static_cast<FontEngine&>(spaced) : plain;
    laidOut = TextLayout::Fit(engine, key.font, key.pixelSize, key.minPixelSize, Shown(), key.boxWidth, key.boxHeight,
                              key.wrap, key.direction);
    // Each problem is reported once per text content, not on every new rasterisation.
    if (laidOut.truncated && cutWarnedFor != Shown()) {
        Log::Warning("[UI] Text '" + UiNamePath(GameObject()) +
                     "' does not fit its rectangle even at its smallest size; it is cut");
        cutWarnedFor = Shown();
    } else if (!laidOut.truncated && !key.bestFit && laidOut.pixelSize < key.pixelSize && shrunkWarnedFor != Shown()) {
        Log::Warning("[UI] Text '" + UiNamePath(GameObject()) +
                     "' was shrunk to fit its rectangle (turn on best fit if that is meant)");
        shrunkWarnedFor = Shown();
    }
    if (texture != 0 && textureDevice == device.Serial())
        device.DestroyTexture(texture);
    // Cleared even when nothing was destroyed, so a handle from an earlier device is never kept.
    texture = 0;
    textureWidth = std::max(1, laidOut.width);
    textureHeight = std::max(1, laidOut.height);
    PixelImage image(textureWidth, textureHeight);
    for (std::size_t i = 0; i < laidOut.lines.size(); ++i) {
        const TextLayout::Line& line = laidOut.lines[i];
        if (line.text.empty())
            continue;
        const PixelImage glyphs = engine.RenderLine(key.font, laidOut.pixelSize, line.text, key.direction);
        // Room left beside this line: in a texture 100 wide, a line of 60 starts at 0, 20 or 40
        // for left, centre or right. It is negative if the glyph image is wider than the measured
        // width, hence the column check below.
        const int free = textureWidth - glyphs.width;
        const int x0 = key.align == HAlign::Left ? 0 : key.align == HAlign::Right ? free : free / 2;
        const int y0 = static_cast<int>(i) * laidOut.lineHeight;
        for (int y = 0; y < glyphs.height && y0 + y < textureHeight; ++y)
            for (int x = 0; x < glyphs.width; ++x) {
                const int tx = x0 + x;
                if (tx < 0 || tx >= textureWidth)
                    continue;
                const std::uint8_t* from = glyphs.At(x, y);
                std::uint8_t* to = image.At(tx, y0 + y);
                // Colour stays white and the glyph's coverage goes into alpha, so the quad's tint
                // can change without a new texture.
                to[0] = to[1] = to[2] = 255;
                // A glyph image may be taller than the line height and reach into the next row;
                // taking the maximum keeps the pixels already there instead of erasing them with
                // transparent ones.
                to[3] = std::max(to[3], from[3]);
            }
    }
    texture = device.CreateTexture(image);
    textureDevice = device.Serial();
    cachedKey = key;
    rasterisedText = Shown();
}

void Text::Populate(UiMesh& mesh, const GraphicDrawState& state) {
    FontEngine* engine = FontEngine::Current();
    if (engine == nullptr || Shown().empty() || fontSize <= 0.0f || state.canvasScale <= 0.0f) {
        shownSize = 0.0f;
        return;
    }
    // The element's own scale (a press animation) stretches the texture; the box is measured without it.
    const float k = state.screenScale / state.canvasScale;
    // Written as a negation so that NaN is rejected along with zero and negative scales.
    if (!(k > 0.0f))
        return;
    // The values follow the order of Key's fields. Dividing by k keeps the box steady during an
    // animation: at k 1.1 a rectangle 220 pixels wide still gives 200. The 0.01 absorbs float
    // error, as 199.9999 would otherwise floor to 199 and force a new rasterisation.
    const Key key{font,
                  std::max(1, static_cast<int>(std::lround(fontSize * state.canvasScale))),
                  std::max(1, static_cast<int>(std::lround(minFontSize * state.canvasScale))),
                  static_cast<int>(std::floor(state.screenRect.width / k + 0.01f)),
                  static_cast<int>(std::floor(state.screenRect.height / k + 0.01f)),
                  wrap,
                  bestFit,
                  ShownDirection(),
                  ShownHAlign(),
                  static_cast<int>(std::lround(letterSpacing * state.canvasScale)),
                  spacingTags};
    // A text that cannot show (outside the screen or its masks: a long list's rows scrolled away, a
    // tab before it slides in) is rasterised only once it can. Its quad lies within its rectangle
    // (a text never overflows it), give or take the pixel it is rounded to.
    if (state.visible) {
        const Rect& r = state.screenRect;
        if (!Rect{r.x - 1.0f, r.y - 1.0f, r.width + 2.0f, r.height + 2.0f}.Overlaps(*state.visible))
            return;
    }
    // The device serial is checked too, because a texture made on an earlier device cannot be
    // drawn on this one.
    if (!cachedKey || !(*cachedKey == key) || rasterisedText != Shown() || textureDevice != state.device.Serial() ||
        texture == 0)
        Rasterise(*engine, state.device, key);
    shownSize = laidOut.pixelSize / state.canvasScale;

    Color tint = color;
    tint.a *= state.alpha;
    // Tested after rasterising, so a fully faded text in view still has current lines and a
    // current shown size.
    if (tint.a <= 0.0f || texture == 0)
        return;
    const Rect& r = state.screenRect;
    const float w = textureWidth * k, h = textureHeight * k;
    const HAlign align = key.align;
    float x = align == HAlign::Left ? r.x : align == HAlign::Right ? r.x + r.width - w : r.x + (r.width - w) * 0.5f;
    float y = vAlign == VAlign::Top ? r.y : vAlign == VAlign::Bottom ? r.y + r.height - h : r.y + (r.height - h) * 0.5f;
    if (k == 1.0f) {
        // Unscaled Shown() lands on whole pixels, so its glyphs stay sharp.
        x = std::round(x);
        y = std::round(y);
    }
    const std::optional<Rect> outer = mesh.GetClip();
    // A cut text can still exceed its rectangle, because Fit keeps at least one line and the
    // ellipsis: a box 10 pixels high with a line height of 14 is an example. The clip is narrowed
    // within the outer one for this quad.
    if (laidOut.truncated)
        mesh.SetClip(outer ? outer->Intersection(r) : r);
    mesh.AddQuad(texture, {x, y, w, h}, {}, tint);
    // Puts the caller's clip back, so graphics added to the mesh after this text are not confined
    // to its rectangle.
    mesh.SetClip(outer);
}

} // namespace Loom

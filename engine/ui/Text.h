#pragma once

#include "engine/ui/FontEngine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextLayout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace Loom {

// A text in its element's rectangle: UTF-8, a face (UiFont), a size in canvas units, a colour (the
// graphic's colour), horizontal and vertical alignment inside the rectangle, and wrapping.
// A text never overflows its rectangle silently: when it does not fit at `fontSize` it shrinks
// (quietly with `bestFit`, which is what it is for; without, a warning names the element), down to
// `minFontSize`; if it still does not fit it is cut with an ellipsis and a warning is logged.
//
// The lines are rasterised at the size they are shown on the screen into one texture, again only
// when the text, its face, size, box or the canvas scale changed: an unchanged text costs one quad
// per frame. (Transient element scales, like a button's press, stretch the texture instead.)
// A text wholly outside the screen or its masks is not rasterised until it comes into view.
//
//   auto& title = obj.AddComponent<Text>("Level 12", UiFont::DisplayBold, 48.0f);
//   title.SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
//   title.SetColor(Color::White());
class Text : public Graphic, public ILayoutElement {
public:
    // Start is where the text's reader begins: the left, or the right for a right-to-left text.
    enum class HAlign { Left, Center, Right, Start };
    enum class VAlign { Top, Middle, Bottom };

    explicit Text(std::string text = {}, UiFont font = UiFont::Body, float fontSize = 32.0f);
    ~Text() override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    // What the text draws: the text itself, or the translation of the localization key it holds.
    const std::string& Shown() const { return keyText ? *keyText : text; }

    // The localization of texts that hold a key: a text element whose text (set after this call) is
    // a key the lookup answers draws and measures the lookup's text instead, while GetText keeps the
    // key. It is asked once per change of a text, not per frame; an empty function switches it off.
    // Returns the lookup it replaces, so a lookup set for a while can give the earlier one back.
    using KeyTextLookup = std::function<std::optional<std::string>(std::string_view text)>;
    static KeyTextLookup SetKeyTextLookup(KeyTextLookup lookup);
    // Every text asks the lookup again (the language changed, or the lookup was set after texts
    // were made): each one that holds a key shows the new answer from the next layout and drawing.
    static void RefreshKeyTexts();
    UiFont GetFont() const { return font; }
    void SetFont(UiFont value);
    float GetFontSize() const { return fontSize; }
    // Canvas units per line of the face's nominal size; negative values become 0.
    void SetFontSize(float value);
    HAlign GetHAlign() const { return hAlign; }
    VAlign GetVAlign() const { return vAlign; }
    void SetAlignment(HAlign horizontal, VAlign vertical);
    bool GetWrap() const { return wrap; }
    void SetWrap(bool value);
    bool GetBestFit() const { return bestFit; }
    // With best fit the text takes the largest size from fontSize down to minFontSize that fits.
    void SetBestFit(bool value, float minFontSize = 12.0f);
    float GetMinFontSize() const { return minFontSize; }
    TextDirection GetDirection() const { return direction; }
    // The direction drawn with: Auto becomes VisualRightToLeft for shaped Arabic (presentation forms).
    TextDirection ShownDirection() const;
    // The alignment drawn with: Start resolved to Left or Right by the shown direction.
    HAlign ShownHAlign() const;
    void SetDirection(TextDirection value);
    float GetLetterSpacing() const { return letterSpacing; }
    // Extra space between characters, canvas units (negative tightens; right-to-left and joining
    // scripts stay unspaced). Text matching `tags` (kept alive by the caller) counts as no character.
    void SetLetterSpacing(float spacing, const std::regex* tags = nullptr);

    // As last drawn (not yet while it never was in view): the size chosen (canvas units), the
    // lines, whether it had to be cut.
    float GetShownFontSize() const { return shownSize; }
    const std::vector<TextLayout::Line>& GetLines() const { return laidOut.lines; }
    bool IsTruncated() const { return laidOut.truncated; }

    // One line at fontSize (wrapping text: as wide as the rectangle allows), canvas units.
    Vector2 GetPreferredSize() override;
    void Populate(UiMesh& mesh, const GraphicDrawState& state) override;

    // Rasterisations done by all texts since the program started (benchmarks and tests count them).
    static std::uint64_t RasterisationCount();

protected:
    void OnDestroy() override;

private:
    // What a rasterisation depends on besides the text itself, which is compared with the text it
    // was drawn from (rasterisedText), so checking the cache each frame copies no string.
    struct Key {
        UiFont font;
        int pixelSize, minPixelSize, boxWidth, boxHeight;
        bool wrap, bestFit;
        TextDirection direction;
        HAlign align;
        int spacingPixels;
        const std::regex* spacingTags;
        bool operator==(const Key&) const = default;
    };
    void Changed();
    void LookUp();
    void Rasterise(FontEngine& engine, RenderDevice& device, const Key& key);
    void ReleaseTexture();

    std::string text;
    std::optional<std::string> keyText;
    UiFont font;
    float fontSize;
    float minFontSize = 12.0f;
    HAlign hAlign = HAlign::Center;
    VAlign vAlign = VAlign::Middle;
    bool wrap = true;
    bool bestFit = false;
    TextDirection direction = TextDirection::Auto;
    float letterSpacing = 0.0f;
    const std::regex* spacingTags = nullptr;

    std::optional<Key> cachedKey;
    std::string rasterisedText;
    TextLayout::Result laidOut;
    TextureId texture = 0;
    std::uint64_t textureDevice = 0;
    int textureWidth = 0, textureHeight = 0;
    float shownSize = 0.0f;
    std::string shrunkWarnedFor, cutWarnedFor;
    struct PreferredCache {
        std::string text;
        UiFont font;
        float fontSize, width, letterSpacing;
        bool wrap;
        Vector2 size;
    };
    std::optional<PreferredCache> preferred;
};

} // namespace Loom

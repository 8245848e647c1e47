#pragma once

#include "engine/render/Drawing.h"

#include <string>

namespace Loom {

enum class TextAlignment { Left, Center, Right };

// Text in the system font, `fontSize` world units per line, centred vertically on the object's
// position and aligned horizontally to it. The text is rasterised at the pixel size it is shown at
// (again whenever that or the text changes), so it stays sharp at any scale.
class TextRenderer : public Drawing {
public:
    explicit TextRenderer(std::string text = {}, float fontSize = 0.5f, Color tint = Color::White());
    ~TextRenderer() override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    float GetFontSize() const { return fontSize; }
    void SetFontSize(float value) { fontSize = value < 0.0f ? 0.0f : value; }
    TextAlignment alignment = TextAlignment::Center;

    // Size in local units of the text as last drawn (zero before the first draw).
    Vector2 GetSize() const { return drawnSize; }

    void Draw(DrawContext& context) override;

private:
    void Release();

    std::string text;
    float fontSize;
    TextImage image;
    std::uint64_t imageDevice = 0;
    int imagePixelHeight = 0;
    Vector2 drawnSize;
};

} // namespace Loom

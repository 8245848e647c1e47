#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiSprite.h"

#include <memory>

namespace Loom {

// A tinted picture filling its element's rectangle: a plain colour without a sprite, else the sprite
// stretched (Simple), nine-sliced (Sliced: corners keep their size, edges and centre stretch; a
// rectangle too small for the corners shrinks them evenly), or partly shown (Filled: `fillAmount`
// 0..1 of it, growing horizontally, vertically or radially round the centre, for progress bars
// and radial timers). A horizontal or vertical fill of a sprite with a border (a rounded
// rectangle) shows that part of the sliced picture, so a rounded bar keeps its round ends.
//
//   auto& panel = obj.AddComponent<Image>();
//   panel.SetRoundedRect(24.0f);            // a rounded panel with 24-unit corners
//   panel.SetColor(Color::FromRGBA8(40, 44, 70));
//   auto& bar = fill.AddComponent<Image>();
//   bar.type = Image::Type::Filled; bar.fillMethod = Image::FillMethod::Horizontal; bar.fillAmount = 0.6f;
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Horizontal: Left or Right; Vertical: Bottom or Top; Radial360: Top, Right, Bottom, Left.
    enum class FillOrigin { Left, Right, Bottom, Top };

    Image() = default;
    explicit Image(std::shared_ptr<UiSprite> sprite, Color color = Color::White());
    ~Image() override;

    std::shared_ptr<UiSprite> sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    // Clamped to 0..1 when drawn.
    float fillAmount = 1.0f;
    // Radial fills turn clockwise (seen on the screen) unless false.
    bool fillClockwise = true;
    // Sliced corners are drawn this many times their sprite size.
    float pixelsPerUnitMultiplier = 1.0f;
    // Simple and filled images keep the sprite's aspect inside the rectangle (centred).
    bool preserveAspect = false;

    // A sliced rounded rectangle (white, to tint) with corners of `radius` canvas units.
    void SetRoundedRect(float radius);
    // A disc (or, stretched, an ellipse) filling the rectangle.
    void SetDisc();

    Vector2 GetPreferredSize() override;
    void Populate(UiMesh& mesh, const GraphicDrawState& state) override;

private:
    // The sliced picture over `r`; with `shown`, only its part inside that rectangle.
    void PopulateSliced(UiMesh& mesh, TextureId texture, const Rect& r, const GraphicDrawState& state, Color color,
                        const Rect* shown = nullptr);
    // The part of `r` a horizontal or vertical fill shows.
    Rect FilledPart(const Rect& r) const;
    void PopulateFilled(UiMesh& mesh, TextureId texture, Rect r, const UvRect& uv, Color color);
};

} // namespace Loom

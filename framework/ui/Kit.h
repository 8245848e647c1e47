#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/ui/UiBuild.h"
#include "framework/ui/Theme.h"

#include <string>
#include <string_view>

namespace Loom {
class SceneObject;
class RectTransform;
class Image;
class Text;
class SvgImage;
class HorizontalLayoutGroup;
class VerticalLayoutGroup;
class GridLayoutGroup;
enum class ChildAlignment;
} // namespace Loom

// The one interface kit: every screen and window is built from these, in code, and takes its
// colours, text styles, radii and spacing by name from the theme (Theme::Current()), so a colour
// or a size changes in one place. An element is a plain scene object with a rectangle; the
// functions add the parts a screen is made of and hand back what a view needs to hold.
//
//     SceneObject& window = Kit::Window(root, {460.0f, 440.0f});
//     Kit::Label(Kit::Child(window, "Title", Kit::TOP, {400.0f, 70.0f}, {0.0f, -44.0f}), "Leave the game?",
//                "windowTitle", "text");
//     Kit::Button(window, "QuitButton", "Quit", {"danger", "text"}, Kit::BOTTOM, {300.0f, 80.0f}, {0.0f, 44.0f});
namespace Loomkit::UI::Kit {

using Loom::UiBuild::Element;
using Loom::UiBuild::RectOf;
using Loom::UiBuild::StretchInset;

// Anchor points of a parent's rectangle (x right, y up, 0..1).
inline constexpr Loom::Vector2 CENTER{0.5f, 0.5f};
inline constexpr Loom::Vector2 TOP{0.5f, 1.0f};
inline constexpr Loom::Vector2 BOTTOM{0.5f, 0.0f};
inline constexpr Loom::Vector2 LEFT{0.0f, 0.5f};
inline constexpr Loom::Vector2 RIGHT{1.0f, 0.5f};
inline constexpr Loom::Vector2 TOP_LEFT{0.0f, 1.0f};
inline constexpr Loom::Vector2 TOP_RIGHT{1.0f, 1.0f};
inline constexpr Loom::Vector2 BOTTOM_LEFT{0.0f, 0.0f};

// The current theme's values by name.
Loom::Color ColorOf(std::string_view name);
float Radius(std::string_view name);
float Spacing(std::string_view name);

// --- Placing elements

// A child of `parent` of `size` whose own point `anchor` lies `position` from the parent's point
// `anchor`: Kit::TOP hangs it from the parent's top edge, Kit::CENTER centres it.
Loom::SceneObject& Child(Loom::SceneObject& parent, const std::string& name, Loom::Vector2 anchor, Loom::Vector2 size,
                         Loom::Vector2 position = {});
// A child covering its parent, or inset from its edges (left, bottom, right, top).
Loom::SceneObject& Stretched(Loom::SceneObject& parent, const std::string& name);
Loom::SceneObject& Inset(Loom::SceneObject& parent, const std::string& name, float left, float bottom, float right,
                         float top);
// A child over the whole of `parent` (which covers the screen) that keeps out of the screen's
// notch, rounded corners and home indicator; with `ignoreTop` it runs up to the top edge.
Loom::SceneObject& SafeFrame(Loom::SceneObject& parent, bool ignoreTop = false, const std::string& name = "SafeArea");
// A child covering the whole screen, past the safe area `parent` may lie in.
Loom::SceneObject& Bleed(Loom::SceneObject& parent, const std::string& name);

// --- Surfaces. A panel takes the touches on it (a window's body, a button, a screen that blocks
// what is behind it); a decoration lets them through. `radius` names a theme radius ("" for square).

Loom::Image& Panel(Loom::SceneObject& object, std::string_view color, std::string_view radius = "");
Loom::Image& Decoration(Loom::SceneObject& object, std::string_view color, std::string_view radius = "");
// The same with a colour a view computes (the pack's own colour, a tint it animates).
Loom::Image& Panel(Loom::SceneObject& object, Loom::Color color, float radius = 0.0f);
Loom::Image& Decoration(Loom::SceneObject& object, Loom::Color color, float radius = 0.0f);
// An invisible surface that takes touches (a touch-anywhere layer, a toggle's whole area).
Loom::Image& TouchArea(Loom::SceneObject& object);
// A window's root: `size` in the middle of the window layer, fading as a group, on a panel.
Loom::SceneObject& Window(Loom::SceneObject& root, Loom::Vector2 size, std::string_view color = "panel",
                          std::string_view radius = "window");

// --- Texts and icons. Labels take no touches.

// A text filling its element, set in the theme's style `style` and coloured `color`.
Loom::Text& Label(Loom::SceneObject& object, const std::string& text, std::string_view style, std::string_view color);
Loom::Text& Label(Loom::SceneObject& object, const std::string& text, std::string_view style, Loom::Color color);
// The file of an icon of content/icons ("star", "starrows/110").
std::string IconFile(const std::string& name);
// An icon filling its element, tinted, or in its own colours.
Loom::SvgImage& Icon(Loom::SceneObject& object, const std::string& name, std::string_view color);
Loom::SvgImage& Icon(Loom::SceneObject& object, const std::string& name);
Loom::SvgImage& Icon(Loom::SceneObject& object, const std::string& name, Loom::Color color);

// --- Buttons

// How a button looks: its surface's colour, its caption's colour and style, its corner radius
// ("" for a pill, half its height) and how far its caption keeps from its sides and from its top
// and bottom (theme spacings).
struct ButtonLook {
    std::string_view fill;
    std::string_view caption;
    std::string_view style = "button";
    std::string_view radius = "";
    std::string_view captionInsetX = "buttonCaptionX";
    std::string_view captionInsetY = "buttonCaptionY";
};

// A button's shape with its caption as the child "Caption"; the caller adds the button component.
Loom::SceneObject& Button(Loom::SceneObject& parent, const std::string& name, const std::string& caption,
                          const ButtonLook& look, Loom::Vector2 anchor, Loom::Vector2 size,
                          Loom::Vector2 position = {});

// --- Rows and grids: the children laid out by the element, `spacing` (a theme spacing) apart.

Loom::HorizontalLayoutGroup& Row(Loom::SceneObject& object, std::string_view spacing, Loom::ChildAlignment alignment);
Loom::VerticalLayoutGroup& Column(Loom::SceneObject& object, std::string_view spacing, Loom::ChildAlignment alignment);
// Cells of `cell` in `columns` columns, `spacingX` and `spacingY` apart.
Loom::GridLayoutGroup& Grid(Loom::SceneObject& object, Loom::Vector2 cell, int columns, std::string_view spacingX,
                            std::string_view spacingY, Loom::ChildAlignment alignment);

} // namespace Loomkit::UI::Kit

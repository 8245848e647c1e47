#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/ui/FontEngine.h"
#include "engine/ui/UiBuild.h"

#include <string>

namespace Loom {
class SceneObject;
class RectTransform;
class Image;
class Text;
class SvgImage;
} // namespace Loom

// Small builders for the shell's scenes: interface elements are plain objects with a rectangle,
// made in code the way the scene templates of the game are.
namespace Loom::ShellUi {

// The game's own colours for the shell's screens.
inline constexpr Color BOARD_BACKGROUND = Color(14 / 255.0f, 18 / 255.0f, 32 / 255.0f, 1.0f);
inline constexpr Color SCREEN_BACKGROUND = Color(21 / 255.0f, 26 / 255.0f, 46 / 255.0f, 1.0f);
inline constexpr Color PANEL = Color(34 / 255.0f, 41 / 255.0f, 72 / 255.0f, 1.0f);
inline constexpr Color BAR = Color(27 / 255.0f, 33 / 255.0f, 64 / 255.0f, 1.0f);
inline constexpr Color TEXT = Color(245 / 255.0f, 243 / 255.0f, 238 / 255.0f, 1.0f);
inline constexpr Color MUTED_TEXT = Color(245 / 255.0f, 243 / 255.0f, 238 / 255.0f, 0.7f);
inline constexpr Color ACCENT = Color(255 / 255.0f, 201 / 255.0f, 77 / 255.0f, 1.0f);
inline constexpr Color CONFIRM = Color(76 / 255.0f, 208 / 255.0f, 138 / 255.0f, 1.0f);
inline constexpr Color DANGER = Color(235 / 255.0f, 94 / 255.0f, 94 / 255.0f, 1.0f);
inline constexpr Color DARK_TEXT = Color(20 / 255.0f, 22 / 255.0f, 36 / 255.0f, 1.0f);

using UiBuild::Element;
using UiBuild::RectOf;
using UiBuild::StretchInset;
// A plain or rounded panel filling the element.
Image& Fill(SceneObject& object, Color color, float radius = 0.0f);
// A text filling its element: centred, wrapping, shrinking to fit.
Text& Label(SceneObject& object, const std::string& text, UiFont font, float size, Color color);
// A rounded button with a centred caption; the caller adds the button component.
SceneObject& ButtonShape(const std::string& name, SceneObject& parent, const std::string& caption, Color color,
                         Color captionColor, Vector2 size, Vector2 anchor, Vector2 position);
// A frame over the whole of `parent` (which covers the screen) that keeps out of the screen's
// notch, rounded corners and home indicator; with `ignoreTop` it runs up to the top edge.
SceneObject& SafeFrame(SceneObject& parent, bool ignoreTop = false, const std::string& name = "SafeArea");
// The file of an icon of content/icons.
std::string IconFile(const std::string& name);
// A tinted icon that takes no touches.
SvgImage& StarIcon(SceneObject& object, Color color, const std::string& name = "star");

} // namespace Loom::ShellUi

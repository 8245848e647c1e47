/*
 * Builds interface elements from code in two steps: one group of functions creates a named child
 * and places its rectangle, the other adds a graphic, text or layout component to an object.
 * Overloads taking names look them up in the current theme and pass the values to the overloads
 * taking colours and numbers. Button combines both steps. Components belong to the object they are
 * added to, and the functions return references for further setup.
 */
#include "framework/ui/Kit.h"

#include "engine/scene/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/ui/SafeArea.h"
#include "framework/ui/SafeAreaBleed.h"

namespace Loomkit::UI::Kit {

using namespace Loom;

Color ColorOf(std::string_view name) {
    return Theme::Current().Color(name);
}
float Radius(std::string_view name) {
    // An empty name means square corners and never reaches the theme, so callers can leave the
    // radius out.
    return name.empty() ? 0.0f : Theme::Current().Radius(name);
}
float Spacing(std::string_view name) {
    return Theme::Current().Spacing(name);
}

SceneObject& Child(SceneObject& parent, const std::string& name, Vector2 anchor, Vector2 size, Vector2 position) {
    SceneObject& child = Element(name, parent);
    RectOf(child).Place(anchor, size, position);
    return child;
}

SceneObject& Stretched(SceneObject& parent, const std::string& name) {
    SceneObject& child = Element(name, parent);
    RectOf(child).Stretch();
    return child;
}

SceneObject& Inset(SceneObject& parent, const std::string& name, float left, float bottom, float right, float top) {
    SceneObject& child = Element(name, parent);
    // Negative insets push an edge outwards: the tab bar's background passes -300 for left, bottom
    // and right to reach 300 units past those sides.
    StretchInset(RectOf(child), left, bottom, right, top);
    return child;
}

SceneObject& SafeFrame(SceneObject& parent, bool ignoreTop, const std::string& name) {
    SceneObject& frame = Stretched(parent, name);
    // With ignoreTop the frame disregards the safe area's top edge, as the tab bar asks for, being
    // anchored at the bottom.
    frame.AddComponent<Utils::UI::SafeArea>().ignoreTop = ignoreTop;
    return frame;
}

SceneObject& Bleed(SceneObject& parent, const std::string& name) {
    SceneObject& whole = Stretched(parent, name);
    whole.AddComponent<Utils::UI::SafeAreaBleed>();
    return whole;
}

Image& Panel(SceneObject& object, Color color, float radius) {
    Image& image = object.AddComponent<Image>();
    // Zero leaves the image a plain rectangle, which is what an empty radius name leads to.
    if (radius > 0.0f)
        image.SetRoundedRect(radius);
    image.SetColor(color);
    return image;
}

Image& Decoration(SceneObject& object, Color color, float radius) {
    Image& image = Panel(object, color, radius);
    // Lets presses through to whatever lies behind. The toggle's highlight relies on this, as it
    // is drawn over the toggle's touch area.
    image.raycastTarget = false;
    return image;
}

Image& Panel(SceneObject& object, std::string_view color, std::string_view radius) {
    return Panel(object, ColorOf(color), Radius(radius));
}

Image& Decoration(SceneObject& object, std::string_view color, std::string_view radius) {
    return Decoration(object, ColorOf(color), Radius(radius));
}

Image& TouchArea(SceneObject& object) {
    // Invisible but still a pointer target, because Panel leaves raycastTarget alone; Decoration
    // would turn it off and the area would catch nothing.
    return Panel(object, Color::Clear());
}

SceneObject& Window(SceneObject& root, Vector2 size, std::string_view color, std::string_view radius) {
    RectOf(root).Place(CENTER, size);
    // On the root, so one alpha value can fade the window with all its content.
    root.AddComponent<CanvasGroup>();
    Panel(root, color, radius);
    return root;
}

Text& Label(SceneObject& object, const std::string& text, std::string_view style, Color color) {
    // The style supplies font, size, alignment, wrapping and fitting; only the colour is chosen by
    // the caller, so one style serves labels of different colours.
    const TextStyle& look = Theme::Current().Style(style);
    Text& label = object.AddComponent<Text>(text, look.font, look.size);
    label.SetAlignment(look.align, Text::VAlign::Middle);
    label.SetWrap(look.wrap);
    // Fitted text may shrink from the style's size down to MinSize when the rectangle is too small
    // for it.
    if (look.fit)
        label.SetBestFit(true, look.MinSize());
    label.SetColor(color);
    // A label never takes the press itself, so a tap on a button's caption reaches the panel
    // behind it.
    label.raycastTarget = false;
    return label;
}

Text& Label(SceneObject& object, const std::string& text, std::string_view style, std::string_view color) {
    return Label(object, text, style, ColorOf(color));
}

std::string IconFile(const std::string& name) {
    // Only the bare name is passed: "back" gives icons/back.svg inside the content folder. The
    // file is not checked for here.
    return (RunFolders::Content() / "icons" / (name + ".svg")).string();
}

SvgImage& Icon(SceneObject& object, const std::string& name, Color color) {
    SvgImage& icon = object.AddComponent<SvgImage>(IconFile(name), color);
    icon.raycastTarget = false;
    return icon;
}

SvgImage& Icon(SceneObject& object, const std::string& name, std::string_view color) {
    return Icon(object, name, ColorOf(color));
}

SvgImage& Icon(SceneObject& object, const std::string& name) {
    // White is the neutral tint, so the drawing keeps its own colours.
    return Icon(object, name, Color::White());
}

SceneObject& Button(SceneObject& parent, const std::string& name, const std::string& caption, const ButtonLook& look,
                    Vector2 anchor, Vector2 size, Vector2 position) {
    SceneObject& button = Child(parent, name, anchor, size, position);
    // Without a radius name the corners take half the height, giving fully round ends: a button 80
    // high gets a radius of 40. The radius is a number here, so the fill is looked up first to
    // match the overload that takes values.
    Panel(button, ColorOf(look.fill), look.radius.empty() ? size.y * 0.5f : Radius(look.radius));
    const float x = Spacing(look.captionInsetX), y = Spacing(look.captionInsetY);
    // Each inset applies to both opposite sides: with 16 across and 8 up and down, a 200 x 60
    // button leaves 168 x 44 for its caption.
    Label(Inset(button, "Caption", x, y, x, y), caption, look.style, look.caption);
    return button;
}

HorizontalLayoutGroup& Row(SceneObject& object, std::string_view spacing, ChildAlignment alignment) {
    auto& row = object.AddComponent<HorizontalLayoutGroup>();
    row.spacing = Spacing(spacing);
    row.childAlignment = alignment;
    return row;
}

VerticalLayoutGroup& Column(SceneObject& object, std::string_view spacing, ChildAlignment alignment) {
    auto& column = object.AddComponent<VerticalLayoutGroup>();
    column.spacing = Spacing(spacing);
    column.childAlignment = alignment;
    return column;
}

GridLayoutGroup& Grid(SceneObject& object, Vector2 cell, int columns, std::string_view spacingX,
                      std::string_view spacingY, ChildAlignment alignment) {
    auto& grid = object.AddComponent<GridLayoutGroup>();
    grid.cellSize = cell;
    grid.spacing = {Spacing(spacingX), Spacing(spacingY)};
    // The column count is fixed and rows follow from the number of children: 7 children in 3
    // columns fill rows of 3, 3 and 1.
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = alignment;
    return grid;
}

} // namespace Loomkit::UI::Kit

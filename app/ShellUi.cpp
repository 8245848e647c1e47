/*
 * Turns bare elements into panels, labels and buttons by adding image and text components in a
 * common style. ButtonShape is made from the other two helpers.
 */
#include "app/ShellUi.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Loom::ShellUi {

Image& Fill(SceneObject& object, Color color, float radius) {
    Image& image = object.AddComponent<Image>();
    if (radius > 0.0f)
        image.SetRoundedRect(radius);
    image.SetColor(color);
    return image;
}

Text& Label(SceneObject& object, const std::string& text, UiFont font, float size, Color color) {
    Text& label = object.AddComponent<Text>(text, font, size);
    label.SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
    label.SetWrap(true);
    // The smallest size is half the requested one: a 34 caption can shrink to 17.
    label.SetBestFit(true, size * 0.5f);
    label.SetColor(color);
    // Touches pass through the text to what lies beneath, such as its button.
    label.raycastTarget = false;
    return label;
}

SceneObject& ButtonShape(const std::string& name, SceneObject& parent, const std::string& caption, Color color,
                         Color captionColor, Vector2 size, Vector2 anchor, Vector2 position) {
    SceneObject& button = Element(name, parent);
    RectOf(button).Place(anchor, size, position);
    // A radius of half the height rounds the ends fully: 92 high gives 46.
    Fill(button, color, size.y * 0.5f);
    SceneObject& text = Element("Caption", button);
    StretchInset(RectOf(text), 16.0f, 4.0f, 16.0f, 4.0f);
    Label(text, caption, UiFont::DisplayBold, 34.0f, captionColor);
    return button;
}

} // namespace Loom::ShellUi

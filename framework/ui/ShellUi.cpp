/*
 * Builds basic interface elements in code, either by adding components to an object the caller
 * passes or by creating a child of a given parent. What comes back is a reference to the new part,
 * so the caller can adjust it further. Buttons are composed from the same surface and text
 * helpers, so a change to those shows in buttons too.
 */
#include "framework/ui/ShellUi.h"

#include "engine/scene/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/ui/SafeArea.h"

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
    label.SetBestFit(true, size * 0.5f);
    label.SetColor(color);
    // Lets a touch on a caption reach the button surface behind it.
    label.raycastTarget = false;
    return label;
}

SceneObject& ButtonShape(const std::string& name, SceneObject& parent, const std::string& caption, Color color,
                         Color captionColor, Vector2 size, Vector2 anchor, Vector2 position) {
    SceneObject& button = Element(name, parent);
    RectOf(button).Place(anchor, size, position);
    // Half the height as radius makes a pill: 40 for a button 80 high.
    Fill(button, color, size.y * 0.5f);
    SceneObject& text = Element("Caption", button);
    // A 300 by 80 button leaves its caption 268 by 72.
    StretchInset(RectOf(text), 16.0f, 4.0f, 16.0f, 4.0f);
    Label(text, caption, UiFont::DisplayBold, 34.0f, captionColor);
    return button;
}

SceneObject& SafeFrame(SceneObject& parent, bool ignoreTop, const std::string& name) {
    SceneObject& frame = Element(name, parent);
    RectOf(frame).Stretch();
    frame.AddComponent<Loomkit::Utils::UI::SafeArea>().ignoreTop = ignoreTop;
    return frame;
}

std::string IconFile(const std::string& name) {
    // The name may include a subfolder: "starrows/110" gives icons/starrows/110.svg under the
    // content folder.
    return (RunFolders::Content() / "icons" / (name + ".svg")).string();
}

SvgImage& StarIcon(SceneObject& object, Color color, const std::string& name) {
    auto& icon = object.AddComponent<SvgImage>(IconFile(name));
    icon.SetColor(color);
    icon.raycastTarget = false;
    return icon;
}

} // namespace Loom::ShellUi

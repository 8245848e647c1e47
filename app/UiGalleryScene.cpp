/*
 * Builds a showcase of interface elements as nested scene objects, mostly placed by fixed
 * distances from the gallery's upper-left corner. BuildUiGalleryScene makes a backdrop canvas and
 * a gallery canvas, then fills the gallery section by section from top to bottom. The helpers in
 * the unnamed namespace each create an element, position it and style it through named Kit styles
 * and colours. Click handlers do nothing but log the object's name. Components that point at other
 * objects, such as LoomToggle and ScrollRect, are wired after those objects have been built.
 */
#include "app/UiGalleryScene.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/UiInspector.h"
#include "framework/ui/Kit.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomToggle.h"

#include <string>

namespace Loom {
namespace {

namespace Kit = Loomkit::UI::Kit;
using Kit::Element;

// An element pinned by its upper-left corner `top` units below the parent's top edge, `left` from its left.
SceneObject& Placed(const std::string& name, SceneObject& parent, float left, float top, Vector2 size) {
    SceneObject& object = Element(name, parent);
    auto& rect = object.RequireComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
    // The y axis points up, so a distance below the top edge goes in negated: `top` 122 becomes y
    // = -122.
    rect.SetAnchoredPosition({left, -top});
    return object;
}

// Puts the text on a new child stretched over `parent`, so it follows the parent's size; calling
// Kit::Label directly puts it on the given object instead.
Text& Label(SceneObject& parent, const std::string& name, const std::string& text, std::string_view style,
            std::string_view color = "galleryText") {
    return Kit::Label(Kit::Stretched(parent, name), text, style, color);
}

SceneObject& Button(SceneObject& parent, const std::string& name, const std::string& label, float left, float top) {
    SceneObject& button = Placed(name, parent, left, top, {150, 64});
    // The pivot moves to the centre so that scaling squashes the button evenly. The position then
    // has to name the centre, half of 150 by 64 further in: for left 24 and top 122 that is (99,
    // -154), and the button still covers 24 to 174 across.
    button.RequireComponent<RectTransform>().SetPivot({0.5f, 0.5f});
    button.RequireComponent<RectTransform>().SetAnchoredPosition({left + 75, -top - 32});
    Kit::Panel(button, "galleryAccent", "galleryButton");
    Label(button, "Label", label, "galleryButton", "galleryBackground");
    button.AddComponent<CanvasGroup>();
    auto& loomButton = button.AddComponent<Loomkit::UI::LoomButton>();
    // The callback captures the object by reference, so the object must outlive the connection;
    // the connection is handed to a component of that same object.
    loomButton.KeepConnection(
        loomButton.OnClick.Add([&button] { Log::Info("[Gallery] Clicked " + button.GetName()); }));
    return button;
}

SceneObject& Toggle(SceneObject& parent, const std::string& name, const std::string& label, bool on, float left,
                    float top) {
    SceneObject& toggle = Placed(name, parent, left, top, {230, 56});
    toggle.AddComponent<Image>().SetColor(Color::Clear()); // the whole row catches the tap
    toggle.AddComponent<CanvasGroup>();
    Text& text = Label(toggle, "Label", label, "galleryToggle");
    // The label gives up 100 units of width and shifts left by half of that, so its left edge
    // stays put and the right end of the row is free for the 88 wide track.
    text.GetRectTransform().SetSizeDelta({-100, 0});
    text.GetRectTransform().SetAnchoredPosition({-50, 0});
    SceneObject& track = Element("Track", toggle);
    track.RequireComponent<RectTransform>().Place({1, 0.5f}, {88, 48});
    track.AddComponent<Image>().SetRoundedRect(Kit::Radius("switch"));
    SceneObject& knob = Element("Knob", track);
    // Off on the left; the toggle mirrors the knob's x when on.
    knob.RequireComponent<RectTransform>().SetSizeDelta({40, 40});
    // The knob's centre sits 20 left of the track's centre, so it spans -40 to 0 and keeps 4 units
    // from the track's left end at -44. Changing the track or knob size means recomputing this
    // offset.
    knob.RequireComponent<RectTransform>().SetAnchoredPosition({-20, 0});
    knob.AddComponent<Image>().SetDisc();
    // Neither knob nor track takes taps itself, which leaves them to the row's clear image on the
    // object that carries the LoomToggle.
    knob.GetComponent<Image>()->raycastTarget = false;
    track.GetComponent<Image>()->raycastTarget = false;
    auto& loomToggle = toggle.AddComponent<Loomkit::UI::LoomToggle>();
    loomToggle.background = track.GetComponent<Image>();
    loomToggle.button = &knob.RequireComponent<RectTransform>();
    loomToggle.activeColor = Kit::ColorOf("galleryOn");
    loomToggle.inactiveColor = Kit::ColorOf("galleryMuted");
    loomToggle.toggleOnClick = true;
    loomToggle.isActive = on;
    loomToggle.KeepConnection(
        loomToggle.OnClick.Add([&toggle] { Log::Info("[Gallery] Toggled " + toggle.GetName()); }));
    return toggle;
}

void Heading(SceneObject& parent, const std::string& text, float top) {
    SceneObject& object = Placed("Heading " + text, parent, 24, top, {492, 28});
    Kit::Label(object, text, "galleryHeading", "galleryTextDim");
}

// Nests three objects: the panel with the ScrollRect, a masked viewport inside it, and the content
// that holds the grid. The panel stretches with the root while the content grows with its items,
// and the difference is what can be scrolled.
void BuildScroll(SceneObject& root) {
    SceneObject& scroll = Placed("Scroll", root, 16, 600, {508, 344});
    auto& rect = scroll.RequireComponent<RectTransform>();
    // These anchors replace the upper-left ones from Placed, so the size delta below counts
    // relative to the root: a root of 540 by 960 gives 508 by 344, the size passed above.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // Stretched: 16 units from the sides and the bottom, its top 600 below the top edge.
    rect.SetSizeDelta({-32, -616});
    rect.SetAnchoredPosition({0, -300});
    Kit::Panel(scroll, "galleryPanel", "galleryScroll");
    SceneObject& viewport = Element("Viewport", scroll);
    viewport.RequireComponent<RectTransform>().Stretch();
    // Leaves a margin of 8 units on each side between the panel's edge and the area the mask clips
    // to.
    viewport.RequireComponent<RectTransform>().SetSizeDelta({-16, -16});
    viewport.AddComponent<RectMask>();
    SceneObject& content = Element("Content", viewport);
    auto& contentRect = content.RequireComponent<RectTransform>();
    // Anchored along the viewport's top edge with the pivot there too, the content takes the
    // viewport's width and grows downwards, so the first row starts at the top.
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    // On a 540 wide root the content is 492 wide, 480 without padding. Five cells take 440,
    // leaving 40 for four gaps, so the fifth column fits only while the spacing is at most 10.
    grid.cellSize = {88, 88};
    grid.spacing = {Kit::Spacing("galleryGrid"), Kit::Spacing("galleryGrid")};
    grid.padding = {6, 6, 6, 6};
    // As many columns as fit: five on the reference width.
    grid.constraint = GridLayoutGroup::Constraint::Flexible;
    grid.childAlignment = ChildAlignment::UpperCenter;
    // Takes the content's height from the grid's preferred size; the height of 0 set above is only
    // a starting value.
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 1; i <= UiGallery::ITEM_COUNT; ++i) {
        SceneObject& item = Element("Item " + std::to_string(i), content);
        // Every tenth item is locked, the others show their number.
        const bool locked = i % 10 == 0;
        Kit::Panel(item, locked ? "galleryMuted" : "galleryItem", "galleryItem");
        if (locked) {
            SceneObject& icon = Element("Lock", item);
            icon.RequireComponent<RectTransform>().Place({0.5f, 0.5f}, {44, 44});
            Kit::Icon(icon, "lock", "galleryText");
        } else {
            Label(item, "Number", std::to_string(i), "galleryNumber");
        }
        // Locked items differ in look only: they get the same button and log their clicks too.
        item.AddComponent<CanvasGroup>();
        auto& button = item.AddComponent<Loomkit::UI::LoomButton>();
        button.animationStrength = 0.1f;
        button.KeepConnection(button.OnClick.Add([&item] { Log::Info("[Gallery] Clicked " + item.GetName()); }));
    }
    auto& scrollRect = scroll.AddComponent<ScrollRect>();
    scrollRect.content = &contentRect;
    scrollRect.viewport = &viewport.RequireComponent<RectTransform>();
    // The content is exactly as wide as the viewport, so there is nothing to scroll sideways.
    scrollRect.horizontal = false;
}

} // namespace

void BuildUiGalleryScene(Scene&) {
    SceneObject& root = SceneObject::Create("Gallery");
    // The backdrop covers the whole screen, notch included; the gallery keeps to the safe area and
    // shows whole in any window shape, its scroll view taking what the screen adds below.
    SceneObject& backdrop = SceneObject::Create("Backdrop");
    // The negative order keeps the backdrop behind the gallery's canvas, which leaves its own
    // order at the default.
    backdrop.AddComponent<Canvas>().sortingOrder = -1;
    Kit::Decoration(backdrop, "galleryBackground");
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetExpand(true);
    canvas.SetFitSafeArea(true);
    root.AddComponent<GraphicRaycaster>();

    SceneObject& title = Placed("Title", root, 24, 20, {492, 56});
    Kit::Label(title, "Interface gallery", "galleryTitle", "galleryText");

    Heading(root, "Buttons", 88);
    // The three buttons start 171 apart, 150 of width plus a gap of 21, and the last ends at 516,
    // level with the right end of the headings.
    Button(root, "Play", "Play", 24, 122);
    // Held down: the squashed scale and darker colour a press shows.
    SceneObject& pressed = Button(root, "Pressed", "Pressed", 195, 122);
    // Reads the component's own strength, so this still picture follows a changed default; a
    // strength of 0.1 would give a scale of 0.9.
    pressed.GetTransform().SetLocalScale(1.0f - pressed.RequireComponent<Loomkit::UI::LoomButton>().animationStrength);
    pressed.RequireComponent<Image>().SetColor(Kit::ColorOf("galleryPressed"));
    SceneObject& disabled = Button(root, "Disabled", "Disabled", 366, 122);
    disabled.RequireComponent<Loomkit::UI::LoomButton>().SetInteractable(false);

    Heading(root, "Toggles", 200);
    Toggle(root, "SoundToggle", "Sound", true, 24, 232);
    Toggle(root, "VibrationToggle", "Vibration", false, 286, 232);

    Heading(root, "Texts", 300);
    SceneObject& texts = Placed("Texts", root, 24, 332, {492, 150});
    Kit::Decoration(texts, "galleryPanel", "galleryTexts");
    // Adds one text to the panel, its box 1.3 times the style's font size in height: a size of 20
    // gives 26, so a row at 8 ends at 34, where the next one starts. It returns the text so that
    // callers can adjust it.
    const auto line = [&](const std::string& name, const std::string& text, std::string_view style, float top) {
        const float size = Loomkit::UI::Theme::Current().Style(style).size;
        SceneObject& object = Placed(name, texts, 16, top, {460, size * 1.3f});
        return &Kit::Label(object, text, style, "galleryText");
    };
    line("Left", "Left, body 20", "galleryLeft", 8);
    line("Center", "Centred, display 28", "galleryCenter", 34);
    line("Right", "Right, bold 22", "galleryRight", 72);
    Text* fit = line("BestFit", "Best fit shrinks a long line to its box", "galleryFit", 104);
    fit->GetRectTransform().SetSizeDelta({220, 36});
    // With wrapping off the text stays on one line, so the narrowed box leaves shrinking as the
    // way to fit.
    fit->SetWrap(false);
    fit->SetBestFit(true, 10);
    Text* wrapped = line("Wrapped", "Wrapped text breaks at spaces into lines", "galleryWrapped", 100);
    wrapped->GetRectTransform().SetSizeDelta({220, 44});
    // Replaces the position given to `line`. The box runs from 256 to 476, beside the best-fit box
    // that ends at 236, and its bottom at 146 stays within the panel's 150.
    wrapped->GetRectTransform().SetAnchoredPosition({256, -102});
    wrapped->SetColor(Kit::ColorOf("galleryTextDim"));

    Heading(root, "Progress and icons", 494);
    SceneObject& progress = Placed("Progress", root, 24, 528, {330, 24});
    Kit::Panel(progress, "galleryPanel", "galleryBar");
    SceneObject& fill = Element("Fill", progress);
    fill.RequireComponent<RectTransform>().Stretch();
    Kit::Decoration(fill, "galleryOn", "galleryBar");
    // A sliced bar shown in part: the fill keeps its rounded ends by shrinking its rectangle instead.
    fill.RequireComponent<RectTransform>().SetAnchors({0, 0}, {0.65f, 1});
    // This text is a constant of its own, separate from the fill's 0.65 anchor, so the two have to
    // be changed together.
    Label(progress, "Value", "65%", "galleryValue", "galleryBackground");

    // Centred on the bar's row, clear of the heading above and the icons below.
    SceneObject& dial = Placed("Radial", root, 370, 522, {36, 36});
    auto& back = dial.AddComponent<Image>();
    back.SetDisc();
    back.SetColor(Kit::ColorOf("galleryPanel"));
    SceneObject& dialFill = Element("Fill", dial);
    dialFill.RequireComponent<RectTransform>().Stretch();
    auto& radial = dialFill.AddComponent<Image>(UiSprite::Disc(), Kit::ColorOf("galleryAccent"));
    // The fill is a second disc over the full-size one behind it; an amount of 0.4 shows 144 of
    // 360 degrees, starting at the top.
    radial.type = Image::Type::Filled;
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillOrigin = Image::FillOrigin::Top;
    radial.fillAmount = 0.4f;
    radial.raycastTarget = false;

    SceneObject& icons = Placed("Icons", root, 14, 560, {512, 36});
    Kit::Row(icons, "galleryGrid", ChildAlignment::MiddleCenter);
    // Each name serves both as the object's name and as the icon's key, so renaming an icon also
    // changes its path for look-ups.
    for (const char* name :
         {"star", "lock", "gear", "bulb", "restart", "back", "sound-on", "sound-off", "vibration", "close", "play"}) {
        SceneObject& icon = Element(name, icons);
        icon.RequireComponent<RectTransform>().SetSizeDelta({36, 36});
        // The string_view makes this compare characters; comparing the bare pointers would compare
        // addresses.
        Kit::Icon(icon, name, std::string_view(name) == "star" ? "galleryAccent" : "galleryText");
    }

    BuildScroll(root);
}

} // namespace Loom

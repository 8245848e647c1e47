#include "app/UiGalleryScene.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/store/DataFolder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiInspector.h"
#include "framework/ui/LoomButton.h"
#include "framework/ui/LoomToggle.h"

#include <string>

namespace Loom {
namespace {

constexpr Color BACKGROUND = Color::FromRGBA8(24, 27, 46);
constexpr Color PANEL = Color::FromRGBA8(38, 43, 70);
constexpr Color ACCENT = Color::FromRGBA8(255, 176, 59);
constexpr Color MUTED = Color::FromRGBA8(88, 94, 122);
constexpr Color TEXT = Color::FromRGBA8(240, 242, 250);
constexpr Color TEXT_DIM = Color::FromRGBA8(168, 174, 204);
constexpr Color ON = Color::FromRGBA8(92, 204, 122);

using UiBuild::Element;

// An element pinned by its upper-left corner `top` units below the parent's top edge, `left` from its left.
SceneObject& Placed(const std::string& name, SceneObject& parent, float left, float top, Vector2 size) {
    SceneObject& object = Element(name, parent);
    auto& rect = object.RequireComponent<RectTransform>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition({left, -top});
    return object;
}

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, UiFont font, float size,
            Color color = TEXT) {
    SceneObject& object = Element(name, parent);
    object.RequireComponent<RectTransform>().Stretch();
    auto& label = object.AddComponent<Text>(text, font, size);
    label.SetColor(color);
    label.raycastTarget = false;
    return label;
}

SceneObject& Button(SceneObject& parent, const std::string& name, const std::string& label, float left, float top) {
    SceneObject& button = Placed(name, parent, left, top, {150, 64});
    button.RequireComponent<RectTransform>().SetPivot({0.5f, 0.5f});
    button.RequireComponent<RectTransform>().SetAnchoredPosition({left + 75, -top - 32});
    auto& image = button.AddComponent<Image>();
    image.SetRoundedRect(20);
    image.SetColor(ACCENT);
    Label(button, "Label", label, UiFont::DisplayBold, 26, BACKGROUND);
    button.AddComponent<CanvasGroup>();
    auto& loomButton = button.AddComponent<Loomkit::UI::LoomButton>();
    loomButton.KeepConnection(loomButton.OnClick.Add([&button] { Log::Info("[Gallery] Clicked " + button.GetName()); }));
    return button;
}

SceneObject& Toggle(SceneObject& parent, const std::string& name, const std::string& label, bool on, float left,
                    float top) {
    SceneObject& toggle = Placed(name, parent, left, top, {230, 56});
    toggle.AddComponent<Image>().SetColor(Color::Clear()); // the whole row catches the tap
    toggle.AddComponent<CanvasGroup>();
    Text& text = Label(toggle, "Label", label, UiFont::Body, 24);
    text.SetAlignment(Text::HAlign::Left, Text::VAlign::Middle);
    text.GetRectTransform().SetSizeDelta({-100, 0});
    text.GetRectTransform().SetAnchoredPosition({-50, 0});
    SceneObject& track = Element("Track", toggle);
    track.RequireComponent<RectTransform>().Place({1, 0.5f}, {88, 48});
    track.AddComponent<Image>().SetRoundedRect(24);
    SceneObject& knob = Element("Knob", track);
    // Off on the left; the toggle mirrors the knob's x when on.
    knob.RequireComponent<RectTransform>().SetSizeDelta({40, 40});
    knob.RequireComponent<RectTransform>().SetAnchoredPosition({-20, 0});
    knob.AddComponent<Image>().SetDisc();
    knob.GetComponent<Image>()->raycastTarget = false;
    track.GetComponent<Image>()->raycastTarget = false;
    auto& loomToggle = toggle.AddComponent<Loomkit::UI::LoomToggle>();
    loomToggle.background = track.GetComponent<Image>();
    loomToggle.button = &knob.RequireComponent<RectTransform>();
    loomToggle.activeColor = ON;
    loomToggle.inactiveColor = MUTED;
    loomToggle.toggleOnClick = true;
    loomToggle.isActive = on;
    loomToggle.KeepConnection(loomToggle.OnClick.Add([&toggle] { Log::Info("[Gallery] Toggled " + toggle.GetName()); }));
    return toggle;
}

void Heading(SceneObject& parent, const std::string& text, float top) {
    SceneObject& object = Placed("Heading " + text, parent, 24, top, {492, 28});
    auto& label = object.AddComponent<Text>(text, UiFont::DisplayBold, 22);
    label.SetColor(TEXT_DIM);
    label.SetAlignment(Text::HAlign::Left, Text::VAlign::Middle);
    label.raycastTarget = false;
}

void BuildScroll(SceneObject& root) {
    SceneObject& scroll = Placed("Scroll", root, 16, 600, {508, 344});
    auto& rect = scroll.RequireComponent<RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetPivot({0.5f, 0.5f});
    // Stretched: 16 units from the sides and the bottom, its top 600 below the top edge.
    rect.SetSizeDelta({-32, -616});
    rect.SetAnchoredPosition({0, -300});
    scroll.AddComponent<Image>().SetRoundedRect(22);
    scroll.GetComponent<Image>()->SetColor(PANEL);
    SceneObject& viewport = Element("Viewport", scroll);
    viewport.RequireComponent<RectTransform>().Stretch();
    viewport.RequireComponent<RectTransform>().SetSizeDelta({-16, -16});
    viewport.AddComponent<RectMask>();
    SceneObject& content = Element("Content", viewport);
    auto& contentRect = content.RequireComponent<RectTransform>();
    contentRect.SetAnchors({0, 1}, {1, 1});
    contentRect.SetPivot({0.5f, 1});
    contentRect.SetSizeDelta({0, 0});
    auto& grid = content.AddComponent<GridLayoutGroup>();
    grid.cellSize = {88, 88};
    grid.spacing = {10, 10};
    grid.padding = {6, 6, 6, 6};
    // As many columns as fit: five on the reference width.
    grid.constraint = GridLayoutGroup::Constraint::Flexible;
    grid.childAlignment = ChildAlignment::UpperCenter;
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    for (int i = 1; i <= UiGallery::ITEM_COUNT; ++i) {
        SceneObject& item = Element("Item " + std::to_string(i), content);
        auto& image = item.AddComponent<Image>();
        image.SetRoundedRect(16);
        // Every tenth item is locked, the others show their number.
        const bool locked = i % 10 == 0;
        image.SetColor(locked ? MUTED : Color::FromRGBA8(70, 110, 220).WithAlpha(1.0f));
        if (locked) {
            SceneObject& icon = Element("Lock", item);
            icon.RequireComponent<RectTransform>().Place({0.5f, 0.5f}, {44, 44});
            icon.AddComponent<SvgImage>((RunFolders::Content() / "icons" / "lock.svg").string(), TEXT).raycastTarget =
                false;
        } else {
            Label(item, "Number", std::to_string(i), UiFont::DisplayBold, 32);
        }
        item.AddComponent<CanvasGroup>();
        auto& button = item.AddComponent<Loomkit::UI::LoomButton>();
        button.animationStrength = 0.1f;
        button.KeepConnection(button.OnClick.Add([&item] { Log::Info("[Gallery] Clicked " + item.GetName()); }));
    }
    auto& scrollRect = scroll.AddComponent<ScrollRect>();
    scrollRect.content = &contentRect;
    scrollRect.viewport = &viewport.RequireComponent<RectTransform>();
    scrollRect.horizontal = false;
}

} // namespace

void BuildUiGalleryScene(Scene&) {
    SceneObject& root = SceneObject::Create("Gallery");
    // The backdrop covers the whole screen, notch included; the gallery keeps to the safe area and
    // shows whole in any window shape, its scroll view taking what the screen adds below.
    SceneObject& backdrop = SceneObject::Create("Backdrop");
    backdrop.AddComponent<Canvas>().sortingOrder = -1;
    backdrop.AddComponent<Image>().SetColor(BACKGROUND);
    backdrop.GetComponent<Image>()->raycastTarget = false;
    auto& canvas = root.AddComponent<Canvas>();
    canvas.SetExpand(true);
    canvas.SetFitSafeArea(true);
    root.AddComponent<GraphicRaycaster>();

    SceneObject& title = Placed("Title", root, 24, 20, {492, 56});
    auto& titleText = title.AddComponent<Text>("Interface gallery", UiFont::DisplayBold, 44);
    titleText.SetColor(TEXT);
    titleText.SetAlignment(Text::HAlign::Left, Text::VAlign::Middle);
    titleText.raycastTarget = false;

    Heading(root, "Buttons", 88);
    Button(root, "Play", "Play", 24, 122);
    // Held down: the squashed scale and darker colour a press shows.
    SceneObject& pressed = Button(root, "Pressed", "Pressed", 195, 122);
    pressed.GetTransform().SetLocalScale(1.0f - pressed.RequireComponent<Loomkit::UI::LoomButton>().animationStrength);
    pressed.RequireComponent<Image>().SetColor(Color::FromRGBA8(214, 138, 34));
    SceneObject& disabled = Button(root, "Disabled", "Disabled", 366, 122);
    disabled.RequireComponent<Loomkit::UI::LoomButton>().SetInteractable(false);

    Heading(root, "Toggles", 200);
    Toggle(root, "SoundToggle", "Sound", true, 24, 232);
    Toggle(root, "VibrationToggle", "Vibration", false, 286, 232);

    Heading(root, "Texts", 300);
    SceneObject& texts = Placed("Texts", root, 24, 332, {492, 150});
    texts.AddComponent<Image>().SetRoundedRect(18);
    texts.GetComponent<Image>()->SetColor(PANEL);
    texts.GetComponent<Image>()->raycastTarget = false;
    const auto line = [&](const std::string& name, const std::string& text, UiFont font, float size, float top,
                          Text::HAlign align) {
        SceneObject& object = Placed(name, texts, 16, top, {460, size * 1.3f});
        auto& t = object.AddComponent<Text>(text, font, size);
        t.SetAlignment(align, Text::VAlign::Middle);
        t.SetColor(TEXT);
        t.raycastTarget = false;
        return &t;
    };
    line("Left", "Left, body 20", UiFont::Body, 20, 8, Text::HAlign::Left);
    line("Center", "Centred, display 28", UiFont::Display, 28, 34, Text::HAlign::Center);
    line("Right", "Right, bold 22", UiFont::BodyBold, 22, 72, Text::HAlign::Right);
    Text* fit = line("BestFit", "Best fit shrinks a long line to its box", UiFont::Display, 30, 104, Text::HAlign::Left);
    fit->GetRectTransform().SetSizeDelta({220, 36});
    fit->SetWrap(false);
    fit->SetBestFit(true, 10);
    Text* wrapped = line("Wrapped", "Wrapped text breaks at spaces into lines", UiFont::Body, 17, 100,
                         Text::HAlign::Right);
    wrapped->GetRectTransform().SetSizeDelta({220, 44});
    wrapped->GetRectTransform().SetAnchoredPosition({256, -102});
    wrapped->SetColor(TEXT_DIM);

    Heading(root, "Progress and icons", 494);
    SceneObject& progress = Placed("Progress", root, 24, 528, {330, 24});
    progress.AddComponent<Image>().SetRoundedRect(12);
    progress.GetComponent<Image>()->SetColor(PANEL);
    SceneObject& fill = Element("Fill", progress);
    fill.RequireComponent<RectTransform>().Stretch();
    auto& fillImage = fill.AddComponent<Image>();
    fillImage.SetRoundedRect(12);
    fillImage.SetColor(ON);
    fillImage.raycastTarget = false;
    // A sliced bar shown in part: the fill keeps its rounded ends by shrinking its rectangle instead.
    fill.RequireComponent<RectTransform>().SetAnchors({0, 0}, {0.65f, 1});
    Label(progress, "Value", "65%", UiFont::DisplayBold, 18, BACKGROUND);

    // Centred on the bar's row, clear of the heading above and the icons below.
    SceneObject& dial = Placed("Radial", root, 370, 522, {36, 36});
    auto& back = dial.AddComponent<Image>();
    back.SetDisc();
    back.SetColor(PANEL);
    SceneObject& dialFill = Element("Fill", dial);
    dialFill.RequireComponent<RectTransform>().Stretch();
    auto& radial = dialFill.AddComponent<Image>(UiSprite::Disc(), ACCENT);
    radial.type = Image::Type::Filled;
    radial.fillMethod = Image::FillMethod::Radial360;
    radial.fillOrigin = Image::FillOrigin::Top;
    radial.fillAmount = 0.4f;
    radial.raycastTarget = false;

    SceneObject& icons = Placed("Icons", root, 14, 560, {512, 36});
    auto& row = icons.AddComponent<HorizontalLayoutGroup>();
    row.spacing = 10;
    row.childAlignment = ChildAlignment::MiddleCenter;
    for (const char* name : {"star", "lock", "gear", "bulb", "restart", "back", "sound-on", "sound-off", "vibration",
                             "close", "play"}) {
        SceneObject& icon = Element(name, icons);
        icon.RequireComponent<RectTransform>().SetSizeDelta({36, 36});
        icon.AddComponent<SvgImage>((RunFolders::Content() / "icons" / (std::string(name) + ".svg")).string(),
                                    std::string_view(name) == "star" ? ACCENT : TEXT);
    }

    BuildScroll(root);
}

} // namespace Loom

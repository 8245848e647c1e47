#include "framework/settings/SettingsScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/settings/SettingsViews.h"
#include "framework/ui/ShellUi.h"
#include "framework/windows/CloseWindowButton.h"

#include <string>
#include <utility>
#include <vector>

namespace Loomkit::Settings {

using namespace Loom;
using namespace Loom::ShellUi;

namespace {

constexpr float WIDTH = 480.0f;
constexpr float ROW_HEIGHT = 60.0f;
constexpr float INSET = 28.0f;

// The languages of the choice, by the code of their table and the key of their own name; the
// device's language first.
const std::vector<std::pair<const char*, const char*>>& Languages() {
    static const std::vector<std::pair<const char*, const char*>> languages = {
        {"", "IDS_LANGUAGE_DEVICE"},     {"en", "IDS_LANGUAGE_EN"},       {"ar", "IDS_LANGUAGE_AR"},
        {"de", "IDS_LANGUAGE_DE"},       {"es", "IDS_LANGUAGE_ES"},       {"fr", "IDS_LANGUAGE_FR"},
        {"it", "IDS_LANGUAGE_IT"},       {"pt-br", "IDS_LANGUAGE_PT_BR"}, {"ru", "IDS_LANGUAGE_RU"},
        {"tr", "IDS_LANGUAGE_TR"},       {"ja", "IDS_LANGUAGE_JA"},       {"ko", "IDS_LANGUAGE_KO"},
        {"zh-cn", "IDS_LANGUAGE_ZH_CN"},
    };
    return languages;
}

// A row of the window: an icon, the setting's name and its switch; the whole row takes the tap.
template <typename T>
void SwitchRow(SceneObject& parent, const std::string& name, const char* icon, const char* key, float top) {
    SceneObject& row = Element(name, parent);
    RectOf(row).Place({0.5f, 1.0f}, {WIDTH - 2 * INSET, ROW_HEIGHT}, {0.0f, -top});
    Fill(row, Color::Clear());
    row.AddComponent<CanvasGroup>();

    SceneObject& iconObject = Element("Icon", row);
    RectOf(iconObject).Place({0.0f, 0.5f}, {40.0f, 40.0f}, {12.0f, 0.0f});
    StarIcon(iconObject, TEXT, icon);

    SceneObject& label = Element("Label", row);
    auto& labelRect = RectOf(label);
    labelRect.Place({0.0f, 0.5f}, {WIDTH - 2 * INSET - 172.0f, ROW_HEIGHT}, {68.0f, 0.0f});
    Text& text = Label(label, key, UiFont::BodyBold, 28.0f, TEXT);
    text.SetAlignment(Text::HAlign::Start, Text::VAlign::Middle);
    text.SetWrap(false);
    text.SetBestFit(true, 16.0f);

    SceneObject& track = Element("Switch", row);
    RectOf(track).Place({1.0f, 0.5f}, {88.0f, 48.0f}, {-4.0f, 0.0f});
    Image& trackImage = Fill(track, BAR, 24.0f);
    trackImage.raycastTarget = false;
    SceneObject& knob = Element("Knob", track);
    // Off on the left; the switch mirrors the knob's x when on.
    RectOf(knob).Place({0.5f, 0.5f}, {40.0f, 40.0f}, {-20.0f, 0.0f});
    Image& knobImage = knob.AddComponent<Image>();
    knobImage.SetDisc();
    knobImage.SetColor(TEXT);
    knobImage.raycastTarget = false;
    auto& toggle = track.AddComponent<UI::LoomToggle>();
    toggle.background = &trackImage;
    toggle.button = &RectOf(knob);
    toggle.activeColor = CONFIRM;
    toggle.inactiveColor = BAR;

    row.AddComponent<T>().toggle = &toggle;
}

void LanguageGrid(SceneObject& parent, float top) {
    constexpr int COLUMNS = 3;
    constexpr float GAP = 8.0f, HEIGHT = 44.0f;
    const float width = (WIDTH - 2 * INSET - (COLUMNS - 1) * GAP) / COLUMNS;
    int index = 0;
    for (const auto& [code, key] : Languages()) {
        const int column = index % COLUMNS, line = index / COLUMNS;
        ++index;
        SceneObject& button = Element(std::string("Language-") + (*code != '\0' ? code : "device"), parent);
        RectOf(button).Place({0.0f, 1.0f}, {width, HEIGHT},
                             {INSET + column * (width + GAP), -top - line * (HEIGHT + GAP)});
        Fill(button, Color::Clear());
        button.AddComponent<CanvasGroup>();
        // The chosen language: a ring of the accent around the button's face.
        SceneObject& mark = Element("Selected", button);
        RectOf(mark).Stretch();
        Fill(mark, ACCENT, 14.0f).raycastTarget = false;
        SceneObject& face = Element("Face", button);
        StretchInset(RectOf(face), 3.0f, 3.0f, 3.0f, 3.0f);
        Fill(face, BAR, 11.0f).raycastTarget = false;
        SceneObject& caption = Element("Caption", button);
        StretchInset(RectOf(caption), 8.0f, 2.0f, 8.0f, 2.0f);
        // A long name ("Idioma del dispositivo") takes two lines.
        Label(caption, key, UiFont::Body, 22.0f, TEXT).SetBestFit(true, 12.0f);
        auto& view = button.AddComponent<LanguageButton>();
        view.languageCode = code;
        view.selectedMark = &mark;
        mark.SetActive(false);
    }
}

} // namespace

Template SettingsWindowTemplate() {
    return Template("SettingsWindow", [](SceneObject& root) {
        constexpr float HEIGHT = 780.0f;
        RectOf(root).Place({0.5f, 0.5f}, {WIDTH, HEIGHT});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 36.0f);
        root.AddComponent<SettingsWindow>().hideOnFadeClick = true;

        SceneObject& title = Element("Title", root);
        RectOf(title).Place({0.5f, 1.0f}, {WIDTH - 2 * INSET, 64.0f}, {0.0f, -28.0f});
        Label(title, "IDS_SETTINGS", UiFont::DisplayBold, 42.0f, TEXT);

        float top = 100.0f;
        SwitchRow<SfxToggle>(root, "SfxToggle", "sound-on", "IDS_SETTINGS_SFX", top);
        SwitchRow<MusicToggle>(root, "MusicToggle", "sound-on", "IDS_SETTINGS_MUSIC", top += ROW_HEIGHT);
        SwitchRow<VibrationsToggle>(root, "VibrationsToggle", "vibration", "IDS_SETTINGS_VIBRATION", top += ROW_HEIGHT);
        SwitchRow<ColorSymbolsToggle>(root, "ColorSymbolsToggle", "star", "IDS_SETTINGS_COLOR_SYMBOLS",
                                      top += ROW_HEIGHT);

        SceneObject& heading = Element("LanguageHeading", root);
        top += ROW_HEIGHT + 12.0f;
        RectOf(heading).Place({0.5f, 1.0f}, {WIDTH - 2 * INSET, 44.0f}, {0.0f, -top});
        Text& headingText = Label(heading, "IDS_SETTINGS_LANGUAGE", UiFont::BodyBold, 26.0f, MUTED_TEXT);
        headingText.SetAlignment(Text::HAlign::Start, Text::VAlign::Middle);
        LanguageGrid(root, top + 44.0f);

        ButtonShape("CloseButton", root, "IDS_CLOSE", CONFIRM, DARK_TEXT, {260.0f, 72.0f}, {0.5f, 0.0f}, {0.0f, 28.0f})
            .AddComponent<Windows::CloseWindowButton>();
    });
}

SceneObject& SettingsGearButton(SceneObject& parent, float left, float top) {
    SceneObject& button = Element("SettingsButton", parent);
    RectOf(button).Place({0.0f, 1.0f}, {56.0f, 56.0f}, {left, -top});
    Fill(button, PANEL, 28.0f);
    button.AddComponent<CanvasGroup>();
    SceneObject& icon = Element("Icon", button);
    RectOf(icon).Place({0.5f, 0.5f}, {34.0f, 34.0f});
    StarIcon(icon, TEXT, "gear");
    button.AddComponent<SettingsButton>();
    return button;
}

} // namespace Loomkit::Settings

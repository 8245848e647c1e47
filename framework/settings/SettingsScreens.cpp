/*
 * Builds the settings window and the gear button in code from Kit parts. The window is laid out
 * downwards with a running distance from its top edge: title, four switch rows, the language
 * heading and grid, then two buttons anchored to the bottom. The builders only place objects and
 * fill in the views' fields; the mediators bound to those views supply the states and react to
 * presses. Positions have y pointing up, so distances from the top are negated.
 */
#include "framework/settings/SettingsScreens.h"

#include "engine/app/Application.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "engine/ui/Text.h"
#include "framework/settings/SettingsViews.h"
#include "framework/ui/Kit.h"
#include "framework/ui/StoreURL.h"
#include "framework/ui/UrlButton.h"
#include "framework/windows/CloseWindowButton.h"

#include <string>
#include <utility>
#include <vector>

namespace Loomkit::Settings {

using namespace Loom;
namespace Kit = Loomkit::UI::Kit;
using Kit::Element;
using Kit::RectOf;
using Kit::StretchInset;

namespace {

constexpr float WIDTH = 480.0f;
constexpr float ROW_HEIGHT = 60.0f;
constexpr float INSET = 28.0f;

// The languages of the choice, by the code of their table and the key of their own name; the
// device's language first.
const std::vector<std::pair<const char*, const char*>>& Languages() {
    // Built once, on the first call. The order here is the order in the grid, and each code is
    // what a press stores, so it has to match the code of a language table.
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
    // 480 - 2 * 28 = 424 units wide.
    SceneObject& row = Kit::Child(parent, name, Kit::TOP, {WIDTH - 2 * INSET, ROW_HEIGHT}, {0.0f, -top});
    Kit::TouchArea(row);
    row.AddComponent<CanvasGroup>();

    SceneObject& iconObject = Kit::Child(row, "Icon", Kit::LEFT, {40.0f, 40.0f}, {12.0f, 0.0f});
    Kit::Icon(iconObject, icon, "text");

    // The 172 units taken off leave room for the icon and the switch: the label is 424 - 172 = 252
    // wide and runs from 68 to 320, and the switch starts at 424 - 4 - 88 = 332.
    SceneObject& label = Kit::Child(row, "Label", Kit::LEFT, {WIDTH - 2 * INSET - 172.0f, ROW_HEIGHT}, {68.0f, 0.0f});
    Kit::Label(label, key, "settingRow", "text");

    SceneObject& track = Kit::Child(row, "Switch", Kit::RIGHT, {88.0f, 48.0f}, {-4.0f, 0.0f});
    Image& trackImage = Kit::Decoration(track, "bar", "switch");
    // The knob is 40 wide in a track of 88 x 48. With its centre 20 left of the middle, at 24, it
    // keeps 4 units to the track's left edge, the same as above and below; mirrored to +20 it
    // keeps 4 on the right.
    SceneObject& knob = Element("Knob", track);
    // Off on the left; the switch mirrors the knob's x when on.
    RectOf(knob).Place({0.5f, 0.5f}, {40.0f, 40.0f}, {-20.0f, 0.0f});
    Image& knobImage = knob.AddComponent<Image>();
    knobImage.SetDisc();
    knobImage.SetColor(Kit::ColorOf("text"));
    // The knob is only a picture; a tap on it has to reach the row.
    knobImage.raycastTarget = false;
    auto& toggle = track.AddComponent<UI::LoomToggle>();
    toggle.background = &trackImage;
    toggle.button = &RectOf(knob);
    toggle.activeColor = Kit::ColorOf("confirm");
    toggle.inactiveColor = Kit::ColorOf("bar");

    // The view sits on the row, which takes the tap, while the toggle it drives sits on the track.
    // The view holds the toggle weakly, so the track's object keeps owning it.
    row.AddComponent<T>().toggle = &toggle;
}

void LanguageGrid(SceneObject& parent, float top) {
    constexpr int COLUMNS = 3;
    constexpr float GAP = 8.0f, HEIGHT = 44.0f;
    // Three columns and two gaps fill the row width: (480 - 56 - 16) / 3 = 136.
    const float width = (WIDTH - 2 * INSET - (COLUMNS - 1) * GAP) / COLUMNS;
    int index = 0;
    for (const auto& [code, key] : Languages()) {
        const int column = index % COLUMNS, line = index / COLUMNS;
        ++index;
        // The device's entry has an empty code, so it gets a word of its own to keep the object's
        // name telling.
        SceneObject& button = Element(std::string("Language-") + (*code != '\0' ? code : "device"), parent);
        RectOf(button).Place({0.0f, 1.0f}, {width, HEIGHT},
                             {INSET + column * (width + GAP), -top - line * (HEIGHT + GAP)});
        Kit::TouchArea(button);
        button.AddComponent<CanvasGroup>();
        // The chosen language: a ring of the accent around the button's face.
        SceneObject& mark = Kit::Stretched(button, "Selected");
        Kit::Decoration(mark, "accent", "languageMark");
        // Made after the mark and 3 units smaller on each side, so that only a ring of the mark
        // stays visible.
        SceneObject& face = Kit::Inset(button, "Face", 3.0f, 3.0f, 3.0f, 3.0f);
        Kit::Decoration(face, "bar", "languageFace");
        // A long name ("Idioma del dispositivo") takes two lines.
        Kit::Label(Kit::Inset(button, "Caption", 8.0f, 2.0f, 8.0f, 2.0f), key, "languageOption", "text");
        auto& view = button.AddComponent<LanguageButton>();
        view.languageCode = code;
        view.selectedMark = &mark;
        // Starts hidden; LanguageButtonMediator shows the right one when it registers.
        mark.SetActive(false);
    }
}

} // namespace

Template SettingsWindowTemplate() {
    return Template("SettingsWindow", [](SceneObject& root) {
        constexpr float HEIGHT = 780.0f;
        Kit::Window(root, {WIDTH, HEIGHT});
        root.AddComponent<SettingsWindow>().hideOnFadeClick = true;

        SceneObject& title = Kit::Child(root, "Title", Kit::TOP, {WIDTH - 2 * INSET, 64.0f}, {0.0f, -28.0f});
        Kit::Label(title, "IDS_SETTINGS", "windowTitle", "text");

        // Distance from the window's top to the next part. The rows start at 100, 160, 220 and
        // 280; each += in the calls below moves it on before the row is built.
        float top = 100.0f;
        SwitchRow<SfxToggle>(root, "SfxToggle", "sound-on", "IDS_SETTINGS_SFX", top);
        SwitchRow<MusicToggle>(root, "MusicToggle", "sound-on", "IDS_SETTINGS_MUSIC", top += ROW_HEIGHT);
        SwitchRow<VibrationsToggle>(root, "VibrationsToggle", "vibration", "IDS_SETTINGS_VIBRATION", top += ROW_HEIGHT);
        SwitchRow<ColorSymbolsToggle>(root, "ColorSymbolsToggle", "star", "IDS_SETTINGS_COLOR_SYMBOLS",
                                      top += ROW_HEIGHT);

        SceneObject& heading = Element("LanguageHeading", root);
        // Past the last row and a gap of 12: 280 + 72 = 352.
        top += ROW_HEIGHT + 12.0f;
        RectOf(heading).Place({0.5f, 1.0f}, {WIDTH - 2 * INSET, 44.0f}, {0.0f, -top});
        Text& headingText = Kit::Label(heading, "IDS_SETTINGS_LANGUAGE", "settingHeading", "mutedText");
        headingText.SetAlignment(Text::HAlign::Start, Text::VAlign::Middle);
        // The grid starts at 396. Its 13 entries take five lines, 5 * 44 + 4 * 8 = 252, and end at
        // 648, while the bottom buttons begin at 780 - 28 - 72 = 680. Up to 15 entries fit; a
        // sixth line would need 52 more units and run into the buttons unless HEIGHT grows.
        LanguageGrid(root, top + 44.0f);

        // The game's page beside the close button.
        constexpr float BUTTON_WIDTH = (WIDTH - 2 * INSET - 24.0f) / 2;
        // Each button is (424 - 24) / 2 = 200 wide and stands 112 from the middle, this one to the
        // left and the close button to the right, which leaves 24 between them.
        auto& page = Kit::Button(root, "GamePageButton", "IDS_SETTINGS_GAME_PAGE", {"info", "darkText"}, Kit::BOTTOM,
                                 {BUTTON_WIDTH, 72.0f}, {-(BUTTON_WIDTH + 24.0f) / 2, 28.0f})
                         .AddComponent<Utils::UI::UrlButton>();
        page.url = Utils::Store::StoreURL::GetStoreURL(Loom::Application::Identifier());
        Kit::Button(root, "CloseButton", "IDS_CLOSE", {"confirm", "darkText"}, Kit::BOTTOM, {BUTTON_WIDTH, 72.0f},
                    {(BUTTON_WIDTH + 24.0f) / 2, 28.0f})
            .AddComponent<Windows::CloseWindowButton>();
    });
}

SceneObject& SettingsGearButton(SceneObject& parent, float left, float top) {
    SceneObject& button = Kit::Child(parent, "SettingsButton", Kit::TOP_LEFT, {56.0f, 56.0f}, {left, -top});
    Kit::Panel(button, "panel", "gear");
    button.AddComponent<CanvasGroup>();
    SceneObject& icon = Kit::Child(button, "Icon", Kit::CENTER, {34.0f, 34.0f});
    Kit::Icon(icon, "gear", "text");
    // SettingsButtonMediator is bound to this view and opens the window on a press.
    button.AddComponent<SettingsButton>();
    return button;
}

} // namespace Loomkit::Settings

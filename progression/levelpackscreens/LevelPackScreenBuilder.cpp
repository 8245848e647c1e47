#include "progression/levelpackscreens/LevelPackScreenBuilder.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Template.h"
#include "engine/store/DataFolder.h"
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
#include "framework/back/BackHandler.h"
#include "framework/tabs/TabBackScope.h"
#include "framework/tabs/TabView.h"
#include "framework/ui/EmptyGraphic.h"
#include "framework/ui/IntCounter.h"
#include "framework/ui/Kit.h"
#include "framework/ui/RomanInt.h"
#include "framework/ui/SafeArea.h"
#include "framework/windows/CloseWindowButton.h"
#include "progression/levelpacks/CloudSaveLoadedWindow.h"
#include "progression/levelpackscreens/LevelButton.h"
#include "progression/levelpackscreens/LevelPackCard.h"
#include "progression/levelpackscreens/LevelPackFactories.h"
#include "progression/levelpackscreens/LevelPackLocked.h"
#include "progression/levelpackscreens/LevelPackViews.h"
#include "progression/levelpackscreens/LevelPackWindowTexts.h"

#include <string>

namespace Loomkit::LevelPacks {

using namespace Loom;
using Loom::UiBuild::Element;
using Loom::UiBuild::RectOf;
using Loom::UiBuild::StretchInset;

namespace {

constexpr Color TEXT = Color(245 / 255.0f, 243 / 255.0f, 238 / 255.0f, 1.0f);
constexpr Color MUTED_TEXT = Color(245 / 255.0f, 243 / 255.0f, 238 / 255.0f, 0.7f);
constexpr Color PANEL = Color(34 / 255.0f, 41 / 255.0f, 72 / 255.0f, 1.0f);
constexpr Color PANEL_DEEP = Color(26 / 255.0f, 31 / 255.0f, 56 / 255.0f, 1.0f);
constexpr Color GOLD = Color(255 / 255.0f, 201 / 255.0f, 77 / 255.0f, 1.0f);
// The star pack's ink on its white card: a deep amber that reads on white.
constexpr Color STAR_COLOR = Color(214 / 255.0f, 132 / 255.0f, 0 / 255.0f, 1.0f);
constexpr Color DISABLED_COLOR = Color(84 / 255.0f, 91 / 255.0f, 120 / 255.0f, 1.0f);
constexpr Color LEVEL_COLOR = Color(60 / 255.0f, 72 / 255.0f, 122 / 255.0f, 1.0f);
constexpr Color LOCKED_LEVEL_COLOR = Color(40 / 255.0f, 47 / 255.0f, 80 / 255.0f, 1.0f);

constexpr float CARD_WIDTH = 500.0f;
constexpr float CARD_HEIGHT = 150.0f;
constexpr float CARD_RADIUS = 30.0f;
constexpr float HEADER_HEIGHT = 120.0f;
// The tab bar's height outside gameplay mode, kept clear at the bottom.
constexpr float BAR_CLEARANCE = 190.0f;
constexpr float LEVEL_CELL = 88.0f;

std::string Icon(const std::string& name) {
    return (RunFolders::Content() / "icons" / (name + ".svg")).string();
}

Image& Fill(SceneObject& object, Color color, float radius = 0.0f) {
    Image& image = object.AddComponent<Image>();
    if (radius > 0.0f)
        image.SetRoundedRect(radius);
    image.SetColor(color);
    image.raycastTarget = false;
    return image;
}

Text& Label(SceneObject& object, const std::string& value, UiFont font, float size, Color color,
            Text::HAlign align = Text::HAlign::Center) {
    Text& text = object.AddComponent<Text>(value, font, size);
    text.SetAlignment(align, Text::VAlign::Middle);
    text.SetBestFit(true, size * 0.6f);
    text.SetColor(color);
    text.raycastTarget = false;
    return text;
}

SvgImage& IconImage(SceneObject& object, const std::string& name, Color tint = Color::White()) {
    SvgImage& icon = object.AddComponent<SvgImage>(Icon(name), tint);
    icon.raycastTarget = false;
    return icon;
}

// The pack's face, shared by the cards of the list and the open pack's panel: the number disc, the
// title, the levels counter, the stars and the progress bar, over `face` (CARD_HEIGHT tall).
LevelPackInfoView& PackFace(SceneObject& root, SceneObject& face) {
    auto& info = root.AddComponent<LevelPackInfoView>();
    info.starColor = STAR_COLOR;
    info.disabledColor = DISABLED_COLOR;

    // The ring of the pack in play, just outside the card.
    SceneObject& strokeObject = Element("Stroke", face);
    StretchInset(RectOf(strokeObject), -5.0f, -5.0f, -5.0f, -5.0f);
    Image& stroke = Fill(strokeObject, Color::White(), CARD_RADIUS + 5.0f);
    strokeObject.SetActive(false);

    SceneObject& backgroundObject = Element("Background", face);
    RectOf(backgroundObject).Stretch();
    info.background = &Fill(backgroundObject, Color::White(), CARD_RADIUS);
    SceneObject& shade = Element("Shade", face);
    RectOf(shade).Stretch();
    Fill(shade, Color::Black().WithAlpha(0.32f), CARD_RADIUS);
    info.shade = &shade;

    // The number disc.
    SceneObject& numberObject = Element("Number", face);
    RectOf(numberObject).Place({0.0f, 0.5f}, {96.0f, 96.0f}, {24.0f, 6.0f});
    auto& number = numberObject.AddComponent<LevelPackNumber>();
    number.background = &Fill(numberObject, Color::White().WithAlpha(0.22f));
    number.background->SetDisc();
    number.stroke = &stroke;
    SceneObject& roman = Element("Roman", numberObject);
    RectOf(roman).Stretch();
    Label(roman, "I", UiFont::DisplayBold, 44.0f, TEXT);
    number.romanInt = &roman.AddComponent<Utils::UI::RomanInt>();
    SceneObject& lock = Element("Lock", numberObject);
    RectOf(lock).Place({0.5f, 0.5f}, {46.0f, 46.0f});
    IconImage(lock, "lock", TEXT);
    number.lockGO = &lock;
    SceneObject& star = Element("Star", numberObject);
    RectOf(star).Place({0.5f, 0.5f}, {58.0f, 58.0f});
    IconImage(star, "star", GOLD);
    number.starGO = &star;
    info.levelPackNumber = &number;

    SceneObject& title = Element("Title", face);
    RectOf(title).Place({0.0f, 1.0f}, {290.0f, 52.0f}, {140.0f, -22.0f});
    info.title = &Label(title, "", UiFont::DisplayBold, 34.0f, TEXT, Text::HAlign::Start);

    SceneObject& levels = Element("LevelsCounter", face);
    RectOf(levels).Place({0.0f, 1.0f}, {160.0f, 36.0f}, {140.0f, -78.0f});
    Label(levels, "0/0", UiFont::Display, 26.0f, TEXT, Text::HAlign::Left);
    auto& levelsCounter = levels.AddComponent<Utils::UI::IntCounter>();
    levelsCounter.textWhenFull = "100%";
    info.levelsCounter = &levelsCounter;

    // Stars: the counter beside a star, at the right.
    SceneObject& starsObject = Element("Stars", face);
    RectOf(starsObject).Place({1.0f, 1.0f}, {150.0f, 40.0f}, {-26.0f, -76.0f});
    auto& stars = starsObject.AddComponent<LevelPackStars>();
    SceneObject& starIcon = Element("StarIcon", starsObject);
    RectOf(starIcon).Place({0.0f, 0.5f}, {30.0f, 30.0f}, {0.0f, 0.0f});
    IconImage(starIcon, "star", GOLD);
    SceneObject& starCount = Element("Counter", starsObject);
    RectOf(starCount).Place({0.0f, 0.5f}, {112.0f, 40.0f}, {38.0f, 0.0f});
    Label(starCount, "0/0", UiFont::DisplayBold, 26.0f, TEXT, Text::HAlign::Left);
    stars.counter = &starCount.AddComponent<Utils::UI::IntCounter>();
    info.stars = &stars;

    // The progress bar along the bottom.
    SceneObject& track = Element("ProgressTrack", face);
    RectOf(track).Place({0.0f, 0.0f}, {334.0f, 12.0f}, {140.0f, 24.0f});
    Fill(track, Color::Black().WithAlpha(0.22f), 6.0f);
    SceneObject& bar = Element("ProgressBar", track);
    RectOf(bar).Stretch();
    Image& fill = Fill(bar, Color::White().WithAlpha(0.3f), 6.0f);
    fill.type = Image::Type::Filled;
    fill.fillMethod = Image::FillMethod::Horizontal;
    fill.fillOrigin = Image::FillOrigin::Left;
    fill.fillAmount = 0.0f;
    info.progressBar = &fill;
    return info;
}

} // namespace

Template LevelPackScreenBuilder::PackCardTemplate() {
    return Template("PackCard", [](SceneObject& root) {
        RectOf(root).SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});
        root.AddComponent<Loomkit::Utils::UI::EmptyGraphic>();
        SceneObject& face = Element("Face", root);
        RectOf(face).Stretch();
        PackFace(root, face);
        root.AddComponent<LevelPackButton>().animationStrength = 0.06f;
    });
}

Template LevelPackScreenBuilder::LevelButtonTemplate() {
    return Template("LevelButton", [](SceneObject& root) {
        RectOf(root).SetSizeDelta({LEVEL_CELL, LEVEL_CELL});
        root.AddComponent<Loomkit::Utils::UI::EmptyGraphic>();
        auto& button = root.AddComponent<LevelButton>();
        button.animationStrength = 0.1f;

        SceneObject& active = Element("Active", root);
        StretchInset(RectOf(active), -5.0f, -5.0f, -5.0f, -5.0f);
        Fill(active, GOLD, 25.0f);
        active.SetActive(false);
        button.activeGO = &active;

        SceneObject& normal = Element("Normal", root);
        RectOf(normal).Stretch();
        Fill(normal, LEVEL_COLOR, 20.0f);
        button.normalGO = &normal;
        SceneObject& numberObject = Element("Number", normal);
        RectOf(numberObject).Place({0.5f, 0.5f}, {80.0f, 46.0f}, {0.0f, 10.0f});
        button.number = &Label(numberObject, "1", UiFont::DisplayBold, 36.0f, TEXT);

        SceneObject& row = Element("Stars", normal);
        RectOf(row).Place({0.5f, 0.0f}, {66.0f, 22.0f}, {0.0f, 12.0f});
        auto& stars = row.AddComponent<LevelButtonStars>();
        const auto picture = [&row](const std::string& name) -> Graphic* {
            SceneObject& object = Element(name, row);
            RectOf(object).Stretch();
            return &IconImage(object, "starrows/" + name);
        };
        SceneObject& empty = Element("empty", row);
        RectOf(empty).Stretch();
        stars.empty = &empty.AddComponent<Loomkit::Utils::UI::EmptyGraphic>();
        stars.empty->raycastTarget = false;
        stars.variant0 = picture("0");
        stars.variant1 = picture("1");
        stars.variant00 = picture("00");
        stars.variant10 = picture("10");
        stars.variant11 = picture("11");
        stars.variant000 = picture("000");
        stars.variant100 = picture("100");
        stars.variant110 = picture("110");
        stars.variant111 = picture("111");
        button.stars = &stars;

        SceneObject& lock = Element("Locked", root);
        RectOf(lock).Stretch();
        Fill(lock, LOCKED_LEVEL_COLOR, 20.0f);
        SceneObject& lockIcon = Element("Lock", lock);
        RectOf(lockIcon).Place({0.5f, 0.5f}, {38.0f, 38.0f});
        IconImage(lockIcon, "lock", MUTED_TEXT);
        lock.SetActive(false);
        button.lockGO = &lock;
    });
}

namespace {

void BuildHeader(SceneObject& tab) {
    SceneObject& header = Element("Header", tab);
    auto& rect = RectOf(header);
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, HEADER_HEIGHT});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    SceneObject& title = Element("Heading", header);
    RectOf(title).Place({0.0f, 0.5f}, {280.0f, 64.0f}, {24.0f, -6.0f});
    Label(title, "IDS_LEVEL_PACKS", UiFont::DisplayBold, 46.0f, TEXT, Text::HAlign::Start);

    SceneObject& total = Element("HomeStars", header);
    RectOf(total).Place({1.0f, 0.5f}, {200.0f, 60.0f}, {-20.0f, -6.0f});
    Fill(total, PANEL, 30.0f);
    SceneObject& icon = Element("StarIcon", total);
    RectOf(icon).Place({0.0f, 0.5f}, {36.0f, 36.0f}, {16.0f, 0.0f});
    IconImage(icon, "star", GOLD);
    SceneObject& counter = Element("Counter", total);
    RectOf(counter).Place({0.0f, 0.5f}, {136.0f, 44.0f}, {60.0f, 0.0f});
    Label(counter, "0/0", UiFont::DisplayBold, 28.0f, TEXT, Text::HAlign::Left);
    auto& home = total.AddComponent<HomeStarsView>();
    home.counter = &counter.AddComponent<Utils::UI::IntCounter>();
}

// A vertical scroll view filling `parent` but for the insets; returns its content.
RectTransform& ScrollArea(SceneObject& parent, const std::string& name, float bottom, float top, ScrollRect*& out) {
    SceneObject& scroll = Element(name, parent);
    StretchInset(RectOf(scroll), 0.0f, bottom, 0.0f, top);
    // Catches drags between the items too.
    scroll.AddComponent<Loomkit::Utils::UI::EmptyGraphic>();
    SceneObject& viewport = Element("Viewport", scroll);
    RectOf(viewport).Stretch();
    viewport.AddComponent<RectMask>();
    SceneObject& content = Element("Content", viewport);
    auto& contentRect = RectOf(content);
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, 0.0f});
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    auto& scrollRect = scroll.AddComponent<ScrollRect>();
    scrollRect.content = &contentRect;
    scrollRect.viewport = &RectOf(viewport);
    scrollRect.horizontal = false;
    out = &scrollRect;
    return contentRect;
}

void BuildPackList(SceneObject& tab) {
    ScrollRect* scrollRect = nullptr;
    RectTransform& content = ScrollArea(tab, "PackList", BAR_CLEARANCE, HEADER_HEIGHT, scrollRect);
    auto& layout = content.GameObject().AddComponent<VerticalLayoutGroup>();
    layout.spacing = 22.0f;
    layout.padding = {0.0f, 0.0f, 12.0f, 24.0f};
    layout.childAlignment = ChildAlignment::UpperCenter;
    // On the list's own object, made after the factories, so it registers after them.
    auto& view = scrollRect->GameObject().AddComponent<LevelPacksView>();
    view.container = &content;
    view.scrollRect = scrollRect;
    scrollRect->SetEnabled(false);
}

void BuildPackPanel(SceneObject& tab) {
    SceneObject& panel = Element("PackPanel", tab);
    auto& rect = RectOf(panel);
    // As tall as its frame but for the header, resting on the frame's bottom: its centre rests
    // half the header's height below the frame's middle, so it covers the list.
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({520.0f, -HEADER_HEIGHT});
    rect.SetAnchoredPosition({0.0f, rect.GetSizeDelta().y * 0.5f});
    panel.AddComponent<CanvasGroup>();
    // Blocks the list behind it.
    Fill(panel, PANEL_DEEP, 40.0f).raycastTarget = true;

    SceneObject& face = Element("Face", panel);
    auto& faceRect = RectOf(face);
    faceRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    faceRect.SetPivot({0.5f, 1.0f});
    faceRect.SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});
    faceRect.SetAnchoredPosition({0.0f, -10.0f});
    PackFace(panel, face);

    SceneObject& close = Element("ClosePackButton", face);
    RectOf(close).Place({1.0f, 1.0f}, {56.0f, 56.0f}, {-14.0f, -14.0f});
    Image& closeBackground = Fill(close, Color::White().WithAlpha(0.25f));
    closeBackground.SetDisc();
    closeBackground.raycastTarget = true;
    SceneObject& closeIcon = Element("Icon", close);
    RectOf(closeIcon).Place({0.5f, 0.5f}, {28.0f, 28.0f});
    IconImage(closeIcon, "close", TEXT);
    close.AddComponent<CloseLevelPackButton>();
    // The back key closes the open pack (the panel's object is active only while a pack is open).
    close.AddComponent<Back::BackHandler>();
    close.AddComponent<Tabs::TabBackScope>().tabType = Tabs::TabType::LevelPacks;

    ScrollRect* scrollRect = nullptr;
    RectTransform& content = ScrollArea(panel, "Levels", BAR_CLEARANCE, CARD_HEIGHT + 24.0f, scrollRect);
    auto& grid = content.GameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = {LEVEL_CELL, LEVEL_CELL};
    grid.spacing = {10.0f, 12.0f};
    grid.padding = {0.0f, 0.0f, 10.0f, 16.0f};
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 5;
    grid.childAlignment = ChildAlignment::UpperCenter;
    auto& contentGroup = content.GameObject().AddComponent<CanvasGroup>();

    auto& view = panel.AddComponent<LevelPackView>();
    view.levelButtonsContainer = &content;
    view.closeButtonBackground = &closeBackground;
    view.scrollRect = scrollRect;
    view.contentGroup = &contentGroup;
}

void BuildFactories(SceneObject& tab) {
    SceneObject& cards = Element("LevelPackButtonFactory", tab);
    auto& cardFactory = cards.AddComponent<LevelPackButtonFactory>();
    cardFactory.template_ = LevelPackScreenBuilder::PackCardTemplate();
    cardFactory.pooled = true;
    cardFactory.prewarmCount = LevelPackScreenBuilder::CARD_PREWARM;
    // The list's mediator makes the copies after start-up.
    cardFactory.prewarmLater = true;

    SceneObject& levels = Element("LevelButtonFactory", tab);
    auto& levelFactory = levels.AddComponent<LevelButtonFactory>();
    levelFactory.template_ = LevelPackScreenBuilder::LevelButtonTemplate();
    levelFactory.pooled = true;
    levelFactory.prewarmCount = LevelPackScreenBuilder::LEVEL_BUTTON_PREWARM;
    levelFactory.prewarmLater = true;
}

// A window of the level packs tab: a rounded panel under a coloured band with an icon, then a
// title and a line. The band is `background`; `body` holds the rest from the band's foot down.
struct WindowParts {
    Image* background = nullptr;
    Text* note = nullptr;
};

WindowParts WindowBody(SceneObject& root, float height, const std::string& icon, const char* title, const char* note) {
    constexpr float WIDTH = 460.0f, BAND = 130.0f, RADIUS = 36.0f;
    RectOf(root).Place({0.5f, 0.5f}, {WIDTH, height});
    root.AddComponent<CanvasGroup>();
    Fill(root, PANEL, RADIUS).raycastTarget = true;
    WindowParts parts;
    // The band reaches under the body, which hides its lower rounded corners: a straight foot.
    SceneObject& band = Element("Background", root);
    auto& bandRect = RectOf(band);
    bandRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bandRect.SetPivot({0.5f, 1.0f});
    bandRect.SetSizeDelta({0.0f, BAND + RADIUS});
    parts.background = &Fill(band, Color::White(), RADIUS);
    SceneObject& shade = Element("Shade", band);
    RectOf(shade).Stretch();
    Fill(shade, Color::Black().WithAlpha(0.25f), RADIUS);
    SceneObject& body = Element("Body", root);
    StretchInset(RectOf(body), 0.0f, RADIUS, 0.0f, BAND);
    Fill(body, PANEL);
    SceneObject& iconObject = Element("Icon", root);
    RectOf(iconObject).Place({0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -(BAND - 64.0f) * 0.5f});
    IconImage(iconObject, icon, TEXT);
    SceneObject& heading = Element("Title", root);
    RectOf(heading).Place({0.5f, 1.0f}, {400.0f, 56.0f}, {0.0f, -148.0f});
    Label(heading, title, UiFont::DisplayBold, 38.0f, TEXT);
    SceneObject& line = Element("Note", root);
    RectOf(line).Place({0.5f, 1.0f}, {400.0f, 84.0f}, {0.0f, -210.0f});
    parts.note = &line.AddComponent<Text>(note, UiFont::Body, 27.0f);
    parts.note->SetAlignment(Text::HAlign::Center, Text::VAlign::Middle);
    parts.note->SetWrap(true);
    parts.note->SetColor(MUTED_TEXT);
    parts.note->raycastTarget = false;
    return parts;
}

// A rounded button with its caption, `bottom` above the window's lower edge.
SceneObject& WindowButton(SceneObject& root, const std::string& name, const char* caption, Color color,
                          Color captionColor, float width, float bottom) {
    SceneObject& button = Element(name, root);
    RectOf(button).Place({0.5f, 0.0f}, {width, 72.0f}, {0.0f, bottom});
    Fill(button, color, 36.0f).raycastTarget = true;
    SceneObject& label = Element("Caption", button);
    RectOf(label).Stretch();
    Label(label, caption, UiFont::DisplayBold, 32.0f, captionColor);
    return button;
}

constexpr Color CONFIRM = Color(76 / 255.0f, 208 / 255.0f, 138 / 255.0f, 1.0f);
constexpr Color DARK_TEXT = Color(20 / 255.0f, 22 / 255.0f, 36 / 255.0f, 1.0f);
// The cloud window's band: a sky blue.
constexpr Color CLOUD_COLOR = Color(64 / 255.0f, 140 / 255.0f, 230 / 255.0f, 1.0f);

} // namespace

void LevelPackScreenBuilder::BuildTab(SceneObject& row) {
    SceneObject& tab = Element("LevelPacksTab", row);
    tab.AddComponent<Tabs::TabView>().tabType = Tabs::TabType::LevelPacks;
    tab.AddComponent<GraphicRaycaster>();
    UI::Kit::Decoration(tab, "screenBackground");
    Build(tab);
}

void LevelPackScreenBuilder::Build(SceneObject& tab) {
    BuildFactories(tab);
    // The header, the list and the panel keep out of the notch and the home indicator.
    SceneObject& safe = Element("SafeArea", tab);
    RectOf(safe).Stretch();
    safe.AddComponent<Utils::UI::SafeArea>();
    BuildHeader(safe);
    BuildPackList(safe);
    BuildPackPanel(safe);
}

std::vector<Windows::WindowTemplate> LevelPackScreenBuilder::WindowTemplates() {
    using namespace Loomkit::LevelPackLocked;
    return {
        Windows::WindowTemplate::Of<LevelPackLockedWindow>(
            Template("LevelPackLockedWindow",
                     [](SceneObject& root) {
                         using Texts = WindowTexts::LevelPackLocked;
                         const WindowParts parts = WindowBody(root, 420.0f, "lock", Texts::TITLE, Texts::NOTE);
                         WindowButton(root, "OkButton", Texts::OK, CONFIRM, DARK_TEXT, 240.0f, 36.0f)
                             .AddComponent<Windows::CloseWindowButton>();
                         auto& window = root.AddComponent<LevelPackLockedWindow>();
                         window.hideOnFadeClick = true;
                         window.background = parts.background;
                     })),
        Windows::WindowTemplate::Of<StarPackLockedWindow>(
            Template("StarPackLockedWindow",
                     [](SceneObject& root) {
                         using Texts = WindowTexts::StarPackLocked;
                         const WindowParts parts = WindowBody(root, 480.0f, "star", Texts::TITLE, Texts::NOTE);
                         parts.background->SetColor(GOLD);
                         SceneObject& counter = Element("Counter", root);
                         RectOf(counter).Place({0.5f, 1.0f}, {400.0f, 52.0f}, {0.0f, -300.0f});
                         Text& counterText = Label(counter, "", UiFont::DisplayBold, 40.0f, GOLD);
                         WindowButton(root, "OkButton", Texts::OK, CONFIRM, DARK_TEXT, 240.0f, 36.0f)
                             .AddComponent<Windows::CloseWindowButton>();
                         auto& window = root.AddComponent<StarPackLockedWindow>();
                         window.hideOnFadeClick = true;
                         window.counterText = &counterText;
                     })),
        Windows::WindowTemplate::Of<CloudSaveLoadedWindow>(
            Template("CloudSaveLoadedWindow",
                     [](SceneObject& root) {
                         using Texts = WindowTexts::CloudSaveLoaded;
                         const WindowParts parts = WindowBody(root, 500.0f, "cloud", Texts::TITLE, Texts::NOTE);
                         parts.background->SetColor(CLOUD_COLOR);
                         WindowButton(root, "LoadCloudLevelButton", Texts::LOAD, CONFIRM, DARK_TEXT, 300.0f, 120.0f)
                             .AddComponent<LoadCloudLevelButton>();
                         WindowButton(root, "NotNowButton", Texts::LATER, PANEL_DEEP, TEXT, 240.0f, 32.0f)
                             .AddComponent<Windows::CloseWindowButton>();
                         root.AddComponent<CloudSaveLoadedWindow>();
                     })),
    };
}

} // namespace Loomkit::LevelPacks

/*
 * Builds the object trees for the level pack tab, its card and level button templates and its
 * windows, and stores pointers to the parts in the fields of the view components that use them.
 * Build makes the two factories on the tab itself, then places the header, the list and the pack
 * panel inside one safe frame, with the panel last so that it draws over the list. PackFace serves
 * both the card template and the panel, and ScrollArea both the list and the level grid. The
 * windows share WindowBody and WindowButton, and their templates build them from a bare root.
 */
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
namespace Kit = UI::Kit;
using Kit::Element;
using Kit::RectOf;
using Kit::StretchInset;

namespace {

// The panel's face has this size too, and the panel is 520 wide, which leaves 10 units on each
// side of the face.
constexpr float CARD_WIDTH = 500.0f;
constexpr float CARD_HEIGHT = 150.0f;
// Used three times: as the header's height, the list's top inset and the amount the pack panel is
// shorter than its frame. They must agree or the panel would overlap the header.
constexpr float HEADER_HEIGHT = 120.0f;
// The tab bar's height outside gameplay mode, kept clear at the bottom.
constexpr float BAR_CLEARANCE = 190.0f;
// Five cells take 440 of the panel's 520 units, so the four gaps between them can use at most 80
// together, 20 each.
constexpr float LEVEL_CELL = 88.0f;

// The pack's face, shared by the cards of the list and the open pack's panel: the number disc, the
// title, the levels counter, the stars and the progress bar, over `face` (CARD_HEIGHT tall).
LevelPackInfoView& PackFace(SceneObject& root, SceneObject& face) {
    // The view goes on `root`, not on `face`: LevelPackView looks it up on its own object, so the
    // panel has to pass itself as `root`.
    auto& info = root.AddComponent<LevelPackInfoView>();
    info.starColor = Kit::ColorOf("packStar");
    info.disabledColor = Kit::ColorOf("packDisabled");

    // The ring of the pack in play, just outside the card.
    SceneObject& strokeObject = Element("Stroke", face);
    // Negative insets push the ring 5 units past each edge, so a 500 by 150 card gets a 510 by 160
    // ring. It is made before the background, which draws over its middle and leaves just the rim
    // showing.
    StretchInset(RectOf(strokeObject), -5.0f, -5.0f, -5.0f, -5.0f);
    Image& stroke = Kit::Decoration(strokeObject, "cardFace", "cardRing");
    strokeObject.SetActive(false);

    SceneObject& backgroundObject = Element("Background", face);
    RectOf(backgroundObject).Stretch();
    info.background = &Kit::Decoration(backgroundObject, "cardFace", "card");
    SceneObject& shade = Element("Shade", face);
    RectOf(shade).Stretch();
    Kit::Decoration(shade, "cardShade", "card");
    info.shade = &shade;

    // The number disc.
    SceneObject& numberObject = Element("Number", face);
    // Place anchors and pivots at the same point, so the disc spans 24 to 120 from the left edge.
    // The title, counter and progress bar start at 140, leaving a gap of 20.
    RectOf(numberObject).Place({0.0f, 0.5f}, {96.0f, 96.0f}, {24.0f, 6.0f});
    auto& number = numberObject.AddComponent<LevelPackNumber>();
    number.background = &Kit::Decoration(numberObject, "cardDisc");
    number.background->SetDisc();
    number.stroke = &stroke;
    SceneObject& roman = Element("Roman", numberObject);
    RectOf(roman).Stretch();
    Kit::Label(roman, "I", "packNumber", "text");
    number.romanInt = &roman.AddComponent<Utils::UI::RomanInt>();
    // The lock and the star lie over the numeral, inside the same disc. LevelPackNumber gets a
    // pointer to each of the three.
    SceneObject& lock = Element("Lock", numberObject);
    RectOf(lock).Place({0.5f, 0.5f}, {46.0f, 46.0f});
    Kit::Icon(lock, "lock", "text");
    number.lockGO = &lock;
    SceneObject& star = Element("Star", numberObject);
    RectOf(star).Place({0.5f, 0.5f}, {58.0f, 58.0f});
    Kit::Icon(star, "star", "accent");
    number.starGO = &star;
    info.levelPackNumber = &number;

    SceneObject& title = Element("Title", face);
    // The title ends at 140 + 290 = 430, just where the panel's close button begins: 500 - 14 - 56
    // = 430. A wider title would run under the button.
    RectOf(title).Place({0.0f, 1.0f}, {290.0f, 52.0f}, {140.0f, -22.0f});
    info.title = &Kit::Label(title, "", "packTitle", "text");

    SceneObject& levels = Element("LevelsCounter", face);
    // Spans 78 to 114 from the top. The title above ends at 74, and the progress track starts at
    // 150 - 24 - 12 = 114, so a taller counter would overlap the track.
    RectOf(levels).Place({0.0f, 1.0f}, {160.0f, 36.0f}, {140.0f, -78.0f});
    Kit::Label(levels, "0/0", "packLevels", "text");
    auto& levelsCounter = levels.AddComponent<Utils::UI::IntCounter>();
    levelsCounter.textWhenFull = "100%";
    info.levelsCounter = &levelsCounter;

    // Stars: the counter beside a star, at the right.
    SceneObject& starsObject = Element("Stars", face);
    // Right-aligned 26 units from the edge, level with the end of the progress track: 140 + 334 =
    // 474 = 500 - 26.
    RectOf(starsObject).Place({1.0f, 1.0f}, {150.0f, 40.0f}, {-26.0f, -76.0f});
    auto& stars = starsObject.AddComponent<LevelPackStars>();
    SceneObject& starIcon = Element("StarIcon", starsObject);
    RectOf(starIcon).Place({0.0f, 0.5f}, {30.0f, 30.0f}, {0.0f, 0.0f});
    Kit::Icon(starIcon, "star", "accent");
    SceneObject& starCount = Element("Counter", starsObject);
    // Starts 8 units after the 30-unit icon and fills the rest of the row: 38 + 112 = 150.
    RectOf(starCount).Place({0.0f, 0.5f}, {112.0f, 40.0f}, {38.0f, 0.0f});
    Kit::Label(starCount, "0/0", "packStars", "text");
    stars.counter = &starCount.AddComponent<Utils::UI::IntCounter>();
    info.stars = &stars;

    // The progress bar along the bottom.
    SceneObject& track = Element("ProgressTrack", face);
    RectOf(track).Place({0.0f, 0.0f}, {334.0f, 12.0f}, {140.0f, 24.0f});
    Kit::Decoration(track, "cardTrack", "track");
    SceneObject& bar = Element("ProgressBar", track);
    RectOf(bar).Stretch();
    Image& fill = Kit::Decoration(bar, "cardProgress", "track");
    // The bar keeps the track's full size and is revealed from the left through fillAmount. At
    // 0.25 it shows the first 83.5 of 334 units, so code that changes the progress sets fillAmount
    // and leaves the rect alone.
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
        // Draws nothing but gives the whole card a surface for presses, independent of the
        // pictures drawn over it.
        root.AddComponent<Loomkit::Utils::UI::EmptyGraphic>();
        // PackFace lays its parts out in `face`. Stretched over a root of the card's size, it
        // gives them the same 500 by 150 area as the fixed face of the pack panel.
        SceneObject& face = Element("Face", root);
        RectOf(face).Stretch();
        PackFace(root, face);
        // Added after PackFace, so the root already carries its LevelPackInfoView when the button
        // arrives.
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
        // Made before the normal face, so it lies behind it. The 98-unit ring shows 5 units around
        // the 88-unit cell.
        StretchInset(RectOf(active), -5.0f, -5.0f, -5.0f, -5.0f);
        Kit::Decoration(active, "accent", "levelRing");
        active.SetActive(false);
        button.activeGO = &active;

        // The number and the star row are children of this face, so switching `normalGO` hides
        // them with it. The locked face is its sibling and can be switched separately.
        SceneObject& normal = Element("Normal", root);
        RectOf(normal).Stretch();
        Kit::Decoration(normal, "level", "level");
        button.normalGO = &normal;
        SceneObject& numberObject = Element("Number", normal);
        RectOf(numberObject).Place({0.5f, 0.5f}, {80.0f, 46.0f}, {0.0f, 10.0f});
        button.number = &Kit::Label(numberObject, "1", "levelNumber", "text");

        SceneObject& row = Element("Stars", normal);
        RectOf(row).Place({0.5f, 0.0f}, {66.0f, 22.0f}, {0.0f, 12.0f});
        auto& stars = row.AddComponent<LevelButtonStars>();
        // Makes one stretched child of the star row, using the same name for the object and the
        // icon: "110" loads "starrows/110". The pictures lie on top of each other, as each fills
        // the row.
        const auto picture = [&row](const std::string& name) -> Graphic* {
            SceneObject& object = Element(name, row);
            RectOf(object).Stretch();
            return &Kit::Icon(object, "starrows/" + name);
        };
        SceneObject& empty = Element("empty", row);
        RectOf(empty).Stretch();
        // Gives the `empty` field a Graphic like the variants have, though it draws nothing. Its
        // raycast is switched off so that it does not take presses meant for the button's root.
        stars.empty = &empty.AddComponent<Loomkit::Utils::UI::EmptyGraphic>();
        stars.empty->raycastTarget = false;
        // The names run from one to three digits, with the ones before the zeros: there is a "10"
        // but no "01". A new pattern needs a picture under "starrows/" and a field of its own.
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
        Kit::Decoration(lock, "lockedLevel", "level");
        SceneObject& lockIcon = Element("Lock", lock);
        RectOf(lockIcon).Place({0.5f, 0.5f}, {38.0f, 38.0f});
        Kit::Icon(lockIcon, "lock", "mutedText");
        // A fresh button starts with the normal face showing. The locked face is made later, so it
        // would cover the normal one if both were active.
        lock.SetActive(false);
        button.lockGO = &lock;
    });
}

namespace {

void BuildHeader(SceneObject& tab) {
    SceneObject& header = Element("Header", tab);
    auto& rect = RectOf(header);
    // Anchored along the frame's top edge with the pivot at the top: the width follows the frame,
    // a delta of 0 meaning full width, and the height is exactly HEADER_HEIGHT.
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    rect.SetSizeDelta({0.0f, HEADER_HEIGHT});
    rect.SetAnchoredPosition({0.0f, 0.0f});
    SceneObject& title = Element("Heading", header);
    RectOf(title).Place({0.0f, 0.5f}, {280.0f, 64.0f}, {24.0f, -6.0f});
    Kit::Label(title, "IDS_LEVEL_PACKS", "packsHeading", "text");

    SceneObject& total = Element("HomeStars", header);
    RectOf(total).Place({1.0f, 0.5f}, {200.0f, 60.0f}, {-20.0f, -6.0f});
    Kit::Decoration(total, "panel", "packsTotal");
    SceneObject& icon = Element("StarIcon", total);
    RectOf(icon).Place({0.0f, 0.5f}, {36.0f, 36.0f}, {16.0f, 0.0f});
    Kit::Icon(icon, "star", "accent");
    SceneObject& counter = Element("Counter", total);
    RectOf(counter).Place({0.0f, 0.5f}, {136.0f, 44.0f}, {60.0f, 0.0f});
    Kit::Label(counter, "0/0", "packsTotal", "text");
    // Sits on the whole badge rather than on the counter, because HomeStarsView::SetTotal switches
    // its own object off when there are no stars to collect. The panel, icon and counter then go
    // together.
    auto& home = total.AddComponent<HomeStarsView>();
    home.counter = &counter.AddComponent<Utils::UI::IntCounter>();
}

// A vertical scroll view filling `parent` but for the insets; returns its content.
RectTransform& ScrollArea(SceneObject& parent, const std::string& name, float bottom, float top, ScrollRect*& out) {
    SceneObject& scroll = Element(name, parent);
    // The insets run left, bottom, right, top, so `bottom` keeps the tab bar's strip clear and
    // `top` the space above the items.
    StretchInset(RectOf(scroll), 0.0f, bottom, 0.0f, top);
    // Catches drags between the items too.
    scroll.AddComponent<Loomkit::Utils::UI::EmptyGraphic>();
    SceneObject& viewport = Element("Viewport", scroll);
    RectOf(viewport).Stretch();
    // Clips the content to the viewport, so items scrolled out do not show over what lies above or
    // below.
    viewport.AddComponent<RectMask>();
    SceneObject& content = Element("Content", viewport);
    auto& contentRect = RectOf(content);
    // Fixed to the viewport's top with a top pivot, so the content grows downwards as items are
    // added and its first row stays in place.
    contentRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    contentRect.SetPivot({0.5f, 1.0f});
    contentRect.SetSizeDelta({0.0f, 0.0f});
    // The height comes from the layout group on the same object, which the caller has to add:
    // BuildPackList adds a column, BuildPackPanel a grid. Without one the content would have no
    // preferred height to scroll.
    content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::Fit::PreferredSize;
    auto& scrollRect = scroll.AddComponent<ScrollRect>();
    scrollRect.content = &contentRect;
    scrollRect.viewport = &RectOf(viewport);
    scrollRect.horizontal = false;
    // The content is the return value, so the scroll rect goes back this way. The views need both:
    // one to hold the items, the other to enable and position the scrolling.
    out = &scrollRect;
    return contentRect;
}

void BuildPackList(SceneObject& tab) {
    ScrollRect* scrollRect = nullptr;
    RectTransform& content = ScrollArea(tab, "PackList", BAR_CLEARANCE, HEADER_HEIGHT, scrollRect);
    auto& layout = Kit::Column(content.GameObject(), "packList", ChildAlignment::UpperCenter);
    layout.padding = {0.0f, 0.0f, 12.0f, 24.0f};
    // On the list's own object, made after the factories, so it registers after them.
    auto& view = scrollRect->GameObject().AddComponent<LevelPacksView>();
    view.container = &content;
    view.scrollRect = scrollRect;
    // Scrolling stays off while the list has no cards. LevelPacksView::SetButtons turns it on once
    // they are in place.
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
    // The size delta is -120, so this gives -60. In a frame 1000 tall the panel is 880 tall with
    // its centre at 440, so it spans 0 to 880. LevelPackView::StartY computes the same value, and
    // the two must stay equal.
    rect.SetAnchoredPosition({0.0f, rect.GetSizeDelta().y * 0.5f});
    // LevelPackView requires this group on its own object to fade the whole panel.
    panel.AddComponent<CanvasGroup>();
    // Blocks the list behind it.
    Kit::Panel(panel, "panelDeep", "packPanel");

    SceneObject& face = Element("Face", panel);
    auto& faceRect = RectOf(face);
    faceRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
    faceRect.SetPivot({0.5f, 1.0f});
    faceRect.SetSizeDelta({CARD_WIDTH, CARD_HEIGHT});
    faceRect.SetAnchoredPosition({0.0f, -10.0f});
    PackFace(panel, face);

    // Placed on the face after PackFace has filled it, so the button draws above the card's
    // pictures.
    SceneObject& close = Element("ClosePackButton", face);
    RectOf(close).Place({1.0f, 1.0f}, {56.0f, 56.0f}, {-14.0f, -14.0f});
    Image& closeBackground = Kit::Panel(close, "closeDisc");
    closeBackground.SetDisc();
    SceneObject& closeIcon = Element("Icon", close);
    RectOf(closeIcon).Place({0.5f, 0.5f}, {28.0f, 28.0f});
    Kit::Icon(closeIcon, "close", "text");
    close.AddComponent<CloseLevelPackButton>();
    // The back key closes the open pack (the panel's object is active only while a pack is open).
    close.AddComponent<Back::BackHandler>();
    close.AddComponent<Tabs::TabBackScope>().tabType = Tabs::TabType::LevelPacks;

    ScrollRect* scrollRect = nullptr;
    // The face hangs 10 units below the panel's top and ends at 160. The inset of 174 leaves 14
    // units between it and the scrolling buttons.
    RectTransform& content = ScrollArea(panel, "Levels", BAR_CLEARANCE, CARD_HEIGHT + 24.0f, scrollRect);
    auto& grid = Kit::Grid(content.GameObject(), {LEVEL_CELL, LEVEL_CELL}, 5, "levelGridX", "levelGridY",
                           ChildAlignment::UpperCenter);
    grid.padding = {0.0f, 0.0f, 10.0f, 16.0f};
    // A second group, apart from the panel's own: the level buttons can fade in by themselves
    // while LevelPackView fades the panel around them.
    auto& contentGroup = content.GameObject().AddComponent<CanvasGroup>();

    auto& view = panel.AddComponent<LevelPackView>();
    // Has to be set, as SetLevelButtons parents the buttons to it without a null check. The other
    // fields set here are tested before use.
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
    // 160 buttons fill 32 rows of five. A pack with more levels than that needs a larger constant
    // to open without making buttons.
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
    constexpr float WIDTH = 460.0f, BAND = 130.0f;
    const float RADIUS = Kit::Radius("window");
    Kit::Window(root, {WIDTH, height});
    WindowParts parts;
    // The band reaches under the body, which hides its lower rounded corners: a straight foot.
    SceneObject& band = Element("Background", root);
    auto& bandRect = RectOf(band);
    bandRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    bandRect.SetPivot({0.5f, 1.0f});
    // With a radius of 20, for example, the band is 150 tall. The body starts at 130 and covers
    // the last 20, where the corners curve.
    bandRect.SetSizeDelta({0.0f, BAND + RADIUS});
    parts.background = &Kit::Decoration(band, "cardFace", "window");
    SceneObject& shade = Element("Shade", band);
    RectOf(shade).Stretch();
    Kit::Decoration(shade, "bandShade", "window");
    SceneObject& body = Element("Body", root);
    // The bottom inset keeps the body above the window's own rounded lower corners, which its
    // square ones would otherwise cover.
    StretchInset(RectOf(body), 0.0f, RADIUS, 0.0f, BAND);
    Kit::Decoration(body, "panel");
    SceneObject& iconObject = Element("Icon", root);
    // Centres the icon in the band: (130 - 64) / 2 = 33 units from the top.
    RectOf(iconObject).Place({0.5f, 1.0f}, {64.0f, 64.0f}, {0.0f, -(BAND - 64.0f) * 0.5f});
    Kit::Icon(iconObject, icon, "text");
    SceneObject& heading = Element("Title", root);
    RectOf(heading).Place({0.5f, 1.0f}, {400.0f, 56.0f}, {0.0f, -148.0f});
    Kit::Label(heading, title, "packWindowTitle", "text");
    SceneObject& line = Element("Note", root);
    // Ends 294 units below the top. Callers choose a window height that leaves room under this
    // line for their buttons and extra rows.
    RectOf(line).Place({0.5f, 1.0f}, {400.0f, 84.0f}, {0.0f, -210.0f});
    parts.note = &Kit::Label(line, note, "packWindowNote", "mutedText");
    return parts;
}

// A rounded button with its caption, `bottom` above the window's lower edge.
SceneObject& WindowButton(SceneObject& root, const std::string& name, const char* caption, std::string_view color,
                          std::string_view captionColor, float width, float bottom) {
    return Kit::Button(root, name, caption, {color, captionColor, "packWindowButton", "", "none", "none"}, Kit::BOTTOM,
                       {width, 72.0f}, {0.0f, bottom});
}

} // namespace

void LevelPackScreenBuilder::BuildTab(SceneObject& row) {
    SceneObject& tab = Element("LevelPacksTab", row);
    tab.AddComponent<Tabs::TabView>().tabType = Tabs::TabType::LevelPacks;
    tab.AddComponent<GraphicRaycaster>();
    // On the tab rather than in the safe frame, so the background also fills the strips that the
    // frame keeps clear.
    Kit::Decoration(tab, "screenBackground");
    Build(tab);
}

void LevelPackScreenBuilder::Build(SceneObject& tab) {
    BuildFactories(tab);
    // The header, the list and the panel keep out of the notch and the home indicator.
    SceneObject& safe = Kit::SafeFrame(tab);
    BuildHeader(safe);
    BuildPackList(safe);
    BuildPackPanel(safe);
}

std::vector<Windows::WindowTemplate> LevelPackScreenBuilder::WindowTemplates() {
    using namespace Loomkit::LevelPackLocked;
    // The type given to Of matches the window component that the template adds to its root; keep
    // the two the same when adding a window.
    return {
        Windows::WindowTemplate::Of<LevelPackLockedWindow>(
            Template("LevelPackLockedWindow",
                     [](SceneObject& root) {
                         using Texts = WindowTexts::LevelPackLocked;
                         // At 420 tall the button's top edge is 420 - 36 - 72 = 312 below the
                         // window's top, 18 under the end of the note.
                         const WindowParts parts = WindowBody(root, 420.0f, "lock", Texts::TITLE, Texts::NOTE);
                         WindowButton(root, "OkButton", Texts::OK, "confirm", "darkText", 240.0f, 36.0f)
                             .AddComponent<Windows::CloseWindowButton>();
                         auto& window = root.AddComponent<LevelPackLockedWindow>();
                         window.hideOnFadeClick = true;
                         // This window keeps the band's image, whereas the two below set its
                         // colour here, once.
                         window.background = parts.background;
                     })),
        Windows::WindowTemplate::Of<StarPackLockedWindow>(
            Template("StarPackLockedWindow",
                     [](SceneObject& root) {
                         using Texts = WindowTexts::StarPackLocked;
                         const WindowParts parts = WindowBody(root, 480.0f, "star", Texts::TITLE, Texts::NOTE);
                         parts.background->SetColor(Kit::ColorOf("accent"));
                         SceneObject& counter = Element("Counter", root);
                         // The counter row takes 300 to 352 from the top, which is why this window
                         // is 60 taller than the one above. The button starts at 372.
                         RectOf(counter).Place({0.5f, 1.0f}, {400.0f, 52.0f}, {0.0f, -300.0f});
                         Text& counterText = Kit::Label(counter, "", "starCounter", "accent");
                         WindowButton(root, "OkButton", Texts::OK, "confirm", "darkText", 240.0f, 36.0f)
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
                         parts.background->SetColor(Kit::ColorOf("cloud"));
                         // Sits above the second button, which reaches 32 + 72 = 104, leaving a
                         // gap of 16. This one carries LoadCloudLevelButton in place of
                         // CloseWindowButton.
                         WindowButton(root, "LoadCloudLevelButton", Texts::LOAD, "confirm", "darkText", 300.0f, 120.0f)
                             .AddComponent<LoadCloudLevelButton>();
                         WindowButton(root, "NotNowButton", Texts::LATER, "panelDeep", "text", 240.0f, 32.0f)
                             .AddComponent<Windows::CloseWindowButton>();
                         // Unlike the other two windows, this one leaves hideOnFadeClick at its
                         // default.
                         root.AddComponent<CloudSaveLoadedWindow>();
                     })),
    };
}

} // namespace Loomkit::LevelPacks

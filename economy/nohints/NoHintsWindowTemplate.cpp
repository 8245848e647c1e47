#include "economy/nohints/NoHintsWindowTemplate.h"

#include "economy/nohints/NoHintsButtons.h"
#include "economy/nohints/NoHintsWindow.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "framework/ui/ShellUi.h"
#include "framework/windows/CloseWindowButton.h"

namespace Loomkit::NoHints {

using namespace Loom;
using namespace Loom::ShellUi;

Template NoHintsWindowTemplate() {
    return Template("NoHintsWindow", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {460.0f, 560.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 36.0f);
        root.AddComponent<NoHintsWindow>().hideOnFadeClick = true;
        SceneObject& icon = Element("Icon", root);
        RectOf(icon).Place({0.5f, 1.0f}, {90.0f, 90.0f}, {0.0f, -40.0f});
        StarIcon(icon, ACCENT, "bulb");
        SceneObject& title = Element("Title", root);
        RectOf(title).Place({0.5f, 1.0f}, {400.0f, 64.0f}, {0.0f, -146.0f});
        Label(title, "IDS_NO_HINTS_TITLE", UiFont::DisplayBold, 42.0f, TEXT);
        SceneObject& note = Element("Note", root);
        RectOf(note).Place({0.5f, 1.0f}, {400.0f, 90.0f}, {0.0f, -222.0f});
        Label(note, "IDS_NO_HINTS_NOTE", UiFont::Body, 26.0f, MUTED_TEXT);
        // A group of its own, so the button can be greyed out while no ad is ready.
        SceneObject& watch = ButtonShape("WatchAdButton", root, "IDS_NO_HINTS_WATCH", CONFIRM, DARK_TEXT,
                                         {340.0f, 80.0f}, {0.5f, 0.0f}, {0.0f, 146.0f});
        watch.AddComponent<CanvasGroup>();
        watch.AddComponent<WatchAdButton>();
        ButtonShape("GoToMarketButton", root, "IDS_NO_HINTS_SHOP", BAR, TEXT, {340.0f, 72.0f}, {0.5f, 0.0f},
                    {0.0f, 50.0f})
            .AddComponent<GoToMarketButton>();
        SceneObject& close = Element("CloseButton", root);
        RectOf(close).Place({1.0f, 1.0f}, {64.0f, 64.0f}, {-40.0f, -40.0f});
        Fill(close, Color::Clear());
        SceneObject& cross = Element("Icon", close);
        RectOf(cross).Place({0.5f, 0.5f}, {32.0f, 32.0f});
        StarIcon(cross, MUTED_TEXT, "close");
        close.AddComponent<Windows::CloseWindowButton>();
    });
}

} // namespace Loomkit::NoHints

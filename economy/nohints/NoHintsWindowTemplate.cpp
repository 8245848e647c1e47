/*
 * Builds the object tree of the no-hints window: icon, title and note from the top, two action
 * buttons from the bottom, and a close button in the corner. The template holds only layout and
 * components; what the action buttons do is in the mediators bound to their component types.
 */
#include "economy/nohints/NoHintsWindowTemplate.h"

#include "economy/nohints/NoHintsButtons.h"
#include "economy/nohints/NoHintsWindow.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/Kit.h"
#include "framework/windows/CloseWindowButton.h"

namespace Loomkit::NoHints {

using namespace Loom;
namespace Kit = UI::Kit;

Template NoHintsWindowTemplate() {
    return Template("NoHintsWindow", [](SceneObject& root) {
        Kit::Window(root, {460.0f, 560.0f});
        root.AddComponent<NoHintsWindow>().hideOnFadeClick = true;
        Kit::Icon(Kit::Child(root, "Icon", Kit::TOP, {90.0f, 90.0f}, {0.0f, -40.0f}), "bulb", "accent");
        // Offsets are set by hand from the top edge: the title sits 106 below the icon, which is
        // 90 high, and the note 76 below the title, which is 64 high. A taller element means
        // moving those under it.
        Kit::Label(Kit::Child(root, "Title", Kit::TOP, {400.0f, 64.0f}, {0.0f, -146.0f}), "IDS_NO_HINTS_TITLE",
                   "windowTitle", "text");
        Kit::Label(Kit::Child(root, "Note", Kit::TOP, {400.0f, 90.0f}, {0.0f, -222.0f}), "IDS_NO_HINTS_NOTE",
                   "windowNote", "mutedText");
        // A group of its own, so the button greys out while no ad is ready.
        SceneObject& watch = Kit::Button(root, "WatchAdButton", "IDS_NO_HINTS_WATCH", {"confirm", "darkText"},
                                         Kit::BOTTOM, {340.0f, 80.0f}, {0.0f, 146.0f});
        watch.AddComponent<CanvasGroup>();
        watch.AddComponent<WatchAdButton>();
        // Counted from the bottom edge: 50 here and 146 for the ad button, a step of 96 for a
        // height of 72.
        Kit::Button(root, "GoToMarketButton", "IDS_NO_HINTS_SHOP", {"bar", "text"}, Kit::BOTTOM, {340.0f, 72.0f},
                    {0.0f, 50.0f})
            .AddComponent<GoToMarketButton>();
        SceneObject& close = Kit::Child(root, "CloseButton", Kit::TOP_RIGHT, {64.0f, 64.0f}, {-24.0f, -24.0f});
        Kit::TouchArea(close);
        // The 32 by 32 icon is a child, so the object that carries the close component keeps its
        // larger 64 by 64 area.
        Kit::Icon(Kit::Child(close, "Icon", Kit::CENTER, {32.0f, 32.0f}), "close", "mutedText");
        close.AddComponent<Windows::CloseWindowButton>();
    });
}

} // namespace Loomkit::NoHints

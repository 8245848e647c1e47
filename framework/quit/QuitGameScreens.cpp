/*
 * Builds the quit prompt and the element in a tab that opens it. A click on that element reaches
 * its mediator, which creates and shows a QuitGameWindow; there, one button carries the component
 * for closing the window and the other the one for ending the application.
 */
#include "framework/quit/QuitGameScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/back/BackHandler.h"
#include "framework/quit/QuitGame.h"
#include "framework/tabs/TabBackScope.h"
#include "framework/ui/Kit.h"
#include "framework/windows/CloseWindowButton.h"

namespace Loomkit::QuitGame {

using namespace Loom;
namespace Kit = UI::Kit;

Template QuitGameWindowTemplate() {
    return Template("QuitGameWindow", [](SceneObject& root) {
        Kit::Window(root, {460.0f, 440.0f});
        root.AddComponent<QuitGameWindow>().hideOnFadeClick = true;
        Kit::Label(Kit::Child(root, "Title", Kit::TOP, {400.0f, 70.0f}, {0.0f, -44.0f}), "IDS_QUIT_TITLE",
                   "windowTitle", "text");
        Kit::Label(Kit::Child(root, "Note", Kit::TOP, {400.0f, 50.0f}, {0.0f, -118.0f}), "IDS_QUIT_NOTE", "windowNote",
                   "mutedText");
        Kit::Button(root, "StayButton", "IDS_KEEP_PLAYING", {"confirm", "darkText"}, Kit::BOTTOM, {300.0f, 80.0f},
                    {0.0f, 146.0f})
            .AddComponent<Windows::CloseWindowButton>();
        // Both buttons hang from the same anchor, so their offsets set the gap: 146 - 44 = 102,
        // less the height of 80, leaves 22 units between them.
        Kit::Button(root, "QuitButton", "IDS_QUIT", {"danger", "text"}, Kit::BOTTOM, {300.0f, 80.0f}, {0.0f, 44.0f})
            .AddComponent<CloseAppButton>();
    });
}

void QuitPromptTrigger(SceneObject& tab, Tabs::TabType type) {
    // Zero size, as this button has no face of its own: the back key sets it off.
    SceneObject& quit = Kit::Child(tab, "QuitPrompt", Kit::TOP_LEFT, {0.0f, 0.0f});
    quit.AddComponent<TryQuitGameButon>();
    quit.AddComponent<Back::BackHandler>();
    quit.AddComponent<Tabs::TabBackScope>().tabType = type;
}

} // namespace Loomkit::QuitGame

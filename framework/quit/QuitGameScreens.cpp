#include "framework/quit/QuitGameScreens.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/back/BackHandler.h"
#include "framework/quit/QuitGame.h"
#include "framework/tabs/TabBackScope.h"
#include "framework/ui/ShellUi.h"
#include "framework/windows/CloseWindowButton.h"

namespace Loomkit::QuitGame {

using namespace Loom;
using namespace Loom::ShellUi;

Template QuitGameWindowTemplate() {
    return Template("QuitGameWindow", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {460.0f, 440.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 36.0f);
        auto& window = root.AddComponent<Loomkit::QuitGame::QuitGameWindow>();
        window.hideOnFadeClick = true;
        SceneObject& title = Element("Title", root);
        RectOf(title).Place({0.5f, 1.0f}, {400.0f, 70.0f}, {0.0f, -44.0f});
        Label(title, "IDS_QUIT_TITLE", UiFont::DisplayBold, 42.0f, TEXT);
        SceneObject& note = Element("Note", root);
        RectOf(note).Place({0.5f, 1.0f}, {400.0f, 50.0f}, {0.0f, -118.0f});
        Label(note, "IDS_QUIT_NOTE", UiFont::Body, 28.0f, MUTED_TEXT);
        ButtonShape("StayButton", root, "IDS_KEEP_PLAYING", CONFIRM, DARK_TEXT, {300.0f, 80.0f}, {0.5f, 0.0f},
                    {0.0f, 146.0f})
            .AddComponent<Loomkit::Windows::CloseWindowButton>();
        ButtonShape("QuitButton", root, "IDS_QUIT", DANGER, TEXT, {300.0f, 80.0f}, {0.5f, 0.0f}, {0.0f, 44.0f})
            .AddComponent<Loomkit::QuitGame::CloseAppButton>();
    });
}

void QuitPromptTrigger(SceneObject& tab, Tabs::TabType type) {
    SceneObject& quit = Element("QuitPrompt", tab);
    RectOf(quit).Place({0.0f, 1.0f}, {0.0f, 0.0f});
    quit.AddComponent<TryQuitGameButon>();
    quit.AddComponent<Back::BackHandler>();
    quit.AddComponent<Tabs::TabBackScope>().tabType = type;
}

} // namespace Loomkit::QuitGame

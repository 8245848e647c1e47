#include "framework/startup/AsyncLoaderWindowTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/startup/AsyncLoader.h"
#include "framework/ui/ShellUi.h"

namespace Loomkit::Startup {

using namespace Loom;
using namespace Loom::ShellUi;

Template AsyncLoaderWindowTemplate() {
    return Template("AsyncLoaderWindow", [](SceneObject& root) {
        RectOf(root).Place({0.5f, 0.5f}, {260.0f, 120.0f});
        root.AddComponent<CanvasGroup>();
        Fill(root, PANEL, 30.0f);
        // The indicator blocks input without dimming the screen: a level loads behind it in a few
        // tenths of a second, and a translucent layer over the whole screen was the costliest thing
        // the software renderer drew in those frames (a returning player's start: about 30 ms).
        root.AddComponent<Loomkit::Startup::AsyncLoaderWindow>().fadeMode = Loomkit::Windows::WindowFadeMode::None;
        SceneObject& text = Element("Text", root);
        RectOf(text).Stretch();
        Label(text, "IDS_LOADING", UiFont::DisplayBold, 36.0f, TEXT);
    });
}

} // namespace Loomkit::Startup

#include "framework/startup/AsyncLoaderWindowTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/startup/AsyncLoader.h"
#include "framework/ui/Kit.h"

namespace Loomkit::Startup {

using namespace Loom;
namespace Kit = UI::Kit;

Template AsyncLoaderWindowTemplate() {
    return Template("AsyncLoaderWindow", [](SceneObject& root) {
        Kit::Window(root, {260.0f, 120.0f}, "panel", "loader");
        // The indicator blocks input without dimming the screen: a level loads behind it in a few
        // tenths of a second, and a translucent layer over the whole screen was the costliest thing
        // the software renderer drew in those frames (a returning player's start: about 30 ms).
        root.AddComponent<AsyncLoaderWindow>().fadeMode = Loomkit::Windows::WindowFadeMode::None;
        Kit::Label(Kit::Stretched(root, "Text"), "IDS_LOADING", "callout", "text");
    });
}

} // namespace Loomkit::Startup

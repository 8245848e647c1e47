#include "framework/windows/WindowLayerScreen.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ui/Kit.h"
#include "framework/windows/WindowFactory.h"
#include "framework/windows/WindowFade.h"
#include "framework/windows/WindowFadeBackHandler.h"
#include "framework/windows/WindowLayer.h"

namespace Loomkit::Windows {

using namespace Loom;
namespace Kit = UI::Kit;

namespace {

// The windows' hit tester, in front of every other.
constexpr int WINDOWS_PRIORITY = GraphicRaycaster::DEFAULT_PRIORITY + 200;

} // namespace

WindowFactory& BuildWindowLayer(SceneObject& canvas) {
    // Windows come to rest in the middle of the safe area; the dimming behind them covers the screen.
    SceneObject& layer = Kit::SafeFrame(canvas, false, "WindowLayer");
    layer.AddComponent<WindowLayer>();
    layer.AddComponent<GraphicRaycaster>(WINDOWS_PRIORITY);
    SceneObject& fadeObject = Kit::Bleed(layer, "WindowFade");
    Kit::Panel(fadeObject, "fade");
    auto& fade = fadeObject.AddComponent<WindowFade>();
    fade.fadeDuration = 0.15f;
    fade.fadeAmount = 0.6f;
    fadeObject.AddComponent<WindowFadeBackHandler>();

    return SceneObject::Create("WindowFactory", &canvas).AddComponent<WindowFactory>();
}

} // namespace Loomkit::Windows

#include "services/crosspromo/CrossPromoTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SvgImage.h"
#include "framework/ui/ShellUi.h"
#include "framework/windows/CloseWindowButton.h"
#include "services/crosspromo/CrossPromoViews.h"

namespace Loomkit::CrossPromo {

using namespace Loom::ShellUi;

namespace {

template <typename View>
Loom::SceneObject& Placement(Loom::SceneObject& parent, CrossPromoPlacement placement, float radius) {
    Loom::SceneObject& object = Element("CrossPromo" + CrossPromoExtensions::Name(placement), parent);
    RectOf(object).Stretch();
    // Until its picture comes the banner shows the panel colour, never an empty hole.
    Loom::Image& picture = Fill(object, PANEL, radius);
    picture.raycastTarget = true;
    picture.preserveAspect = true;
    auto& view = object.AddComponent<View>();
    view.placement = placement;
    view.image = &picture;
    view.emptyColor = PANEL;
    return object;
}

} // namespace

Loom::SceneObject& CrossPromoTemplates::Banner(Loom::SceneObject& parent, CrossPromoPlacement placement) {
    if (placement == CrossPromoPlacement::Market)
        return Placement<MarketCrossPromoPlacementView>(parent, placement, 0.0f);
    return Placement<CrossPromoPlacementView>(parent, placement, 0.0f);
}

Windows::WindowTemplate CrossPromoTemplates::Window() {
    return Windows::WindowTemplate::Of<CrossPromoWindow>(
        Loom::Template("CrossPromoWindow", [](Loom::SceneObject& root) {
            constexpr float WIDTH = 480.0f, HEIGHT = 760.0f, RADIUS = 36.0f, INSET = 24.0f;
            RectOf(root).Place({0.5f, 0.5f}, {WIDTH, HEIGHT});
            root.AddComponent<Loom::CanvasGroup>();
            Fill(root, PANEL, RADIUS).raycastTarget = true;
            Loom::SceneObject& frame = Element("Picture", root);
            StretchInset(RectOf(frame), INSET, INSET, INSET, INSET);
            Placement<CrossPromoPlacementView>(frame, CrossPromoPlacement::Interstitial, 0.0f);
            Loom::SceneObject& close = Element("CloseButton", root);
            RectOf(close).Place({1.0f, 1.0f}, {64.0f, 64.0f}, {-8.0f, -8.0f});
            Fill(close, BAR.WithAlpha(0.85f), 32.0f).raycastTarget = true;
            Loom::SceneObject& cross = Element("Icon", close);
            StretchInset(RectOf(cross), 16.0f, 16.0f, 16.0f, 16.0f);
            StarIcon(cross, TEXT, "close");
            close.AddComponent<Windows::CloseWindowButton>();
            root.AddComponent<CrossPromoWindow>().hideOnFadeClick = true;
        }));
}

} // namespace Loomkit::CrossPromo

/*
 * Builds the scene objects that show promoted games. The banner and the full window share one
 * helper, which makes a panel-coloured image and attaches a view wired to it. The objects start
 * without a game: the picture appears once the view is handed its data.
 */
#include "services/crosspromo/CrossPromoTemplates.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "framework/ui/Kit.h"
#include "framework/windows/CloseWindowButton.h"
#include "services/crosspromo/CrossPromoViews.h"

namespace Loomkit::CrossPromo {

namespace Kit = UI::Kit;

namespace {

template <typename View> Loom::SceneObject& Placement(Loom::SceneObject& parent, CrossPromoPlacement placement) {
    Loom::SceneObject& object = Kit::Stretched(parent, "CrossPromo" + CrossPromoExtensions::Name(placement));
    // Until its picture comes the banner shows the panel colour, never an empty hole.
    Loom::Image& picture = Kit::Panel(object, "panel");
    picture.preserveAspect = true;
    auto& view = object.AddComponent<View>();
    view.placement = placement;
    // The view sets its sprite and colour through this pointer. While it is null the view stores
    // its data but draws nothing.
    view.image = &picture;
    view.emptyColor = Kit::ColorOf("panel");
    return object;
}

} // namespace

Loom::SceneObject& CrossPromoTemplates::Banner(Loom::SceneObject& parent, CrossPromoPlacement placement) {
    // The marketplace banner gets its own view type, although that class adds no members, so code
    // that selects views by type can treat it apart from the result and settings banners.
    if (placement == CrossPromoPlacement::Market)
        return Placement<MarketCrossPromoPlacementView>(parent, placement);
    return Placement<CrossPromoPlacementView>(parent, placement);
}

Windows::WindowTemplate CrossPromoTemplates::Window() {
    return Windows::WindowTemplate::Of<CrossPromoWindow>(
        Loom::Template("CrossPromoWindow", [](Loom::SceneObject& root) {
            // With 24 on each side of a 480 by 760 window, the picture has 432 by 712 left.
            constexpr float INSET = 24.0f;
            Kit::Window(root, {480.0f, 760.0f});
            Placement<CrossPromoPlacementView>(Kit::Inset(root, "Picture", INSET, INSET, INSET, INSET),
                                               CrossPromoPlacement::Interstitial);
            Loom::SceneObject& close = Kit::Child(root, "CloseButton", Kit::TOP_RIGHT, {64.0f, 64.0f}, {-8.0f, -8.0f});
            Kit::Panel(close, "closeDisc").SetDisc();
            Kit::Icon(Kit::Child(close, "Icon", Kit::CENTER, {32.0f, 32.0f}), "close", "text");
            close.AddComponent<Windows::CloseWindowButton>();
            root.AddComponent<CrossPromoWindow>().hideOnFadeClick = true;
        }));
}

} // namespace Loomkit::CrossPromo

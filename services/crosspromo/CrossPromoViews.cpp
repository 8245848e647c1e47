/*
 * Keeps a promoted game's data in its view and draws the picture for its placement, or the empty
 * colour when there is none.
 */
#include "services/crosspromo/CrossPromoViews.h"

#include "engine/scene/SceneObject.h"

namespace Loomkit::CrossPromo {

void CrossPromoPlacementView::ViewAwake() {
    // The flag is read at this moment, so changing it afterwards does not alter the animation.
    if (!animateClick)
        animationStrength = MIN_ANIMATION_STRENGTH;
    LoomButton::ViewAwake();
}

void CrossPromoPlacementView::Data(std::optional<CrossPromoData> value) {
    data = std::move(value);
    if (image == nullptr)
        return;
    image->sprite = data ? data->GetImage(placement) : nullptr;
    image->SetColor(image->sprite ? Loom::Color::White() : emptyColor);
}

void CrossPromoPlacementView::SetEnabled(bool enabled) {
    GameObject().SetActive(enabled);
}

} // namespace Loomkit::CrossPromo

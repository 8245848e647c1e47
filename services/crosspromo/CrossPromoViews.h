#pragma once

#include "engine/ui/Image.h"
#include "framework/ui/LoomButton.h"
#include "framework/windows/Window.h"
#include "services/crosspromo/CrossPromoConfig.h"

#include <optional>

namespace Loomkit::CrossPromo {

// A pressable picture of a promoted game at one place of the interface. Without data it shows
// no picture; a mediator hides it when it has nothing to show.
class CrossPromoPlacementView : public UI::LoomButton {
public:
    CrossPromoPlacement placement = CrossPromoPlacement::Market;
    // Where the picture shows.
    Loom::Image* image = nullptr;
    // Whether a press squashes the picture as it does a button.
    bool animateClick = true;
    // What the image shows without a picture (a picture is drawn untinted).
    Loom::Color emptyColor = Loom::Color::White();

    const std::optional<CrossPromoData>& Data() const { return data; }
    // Shows the data's picture for this placement (none for no data).
    void Data(std::optional<CrossPromoData> value);
    // Shows or hides the view.
    void SetEnabled(bool enabled);

protected:
    void ViewAwake() override;

private:
    std::optional<CrossPromoData> data;
};

// The same picture in the marketplace tab, shown again each time the tab starts showing.
class MarketCrossPromoPlacementView : public CrossPromoPlacementView {};

// The full window of a promoted game: its large picture and a close button.
class CrossPromoWindow : public Windows::Window {};

} // namespace Loomkit::CrossPromo

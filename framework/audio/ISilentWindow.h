#pragma once

namespace Loomkit::Audio {

// A window kind that plays no window sound when it is shown or hidden (the loading indicator,
// which comes and goes on its own). Window classes derive from it beside Window.
class ISilentWindow {
public:
    virtual ~ISilentWindow() = default;
};

} // namespace Loomkit::Audio

#pragma once

namespace Loomkit::Windows {

// A window's show and hide animation: each starts the animation and returns its duration.
class IWindowAnimation {
public:
    virtual ~IWindowAnimation() = default;
    virtual float Show() = 0;
    virtual float Hide() = 0;
};

// No animation at all (tests, and windows that appear and vanish at once).
class EmptyWindowAnimation : public IWindowAnimation {
public:
    float Show() override { return 0.0f; }
    float Hide() override { return 0.0f; }
};

} // namespace Loomkit::Windows

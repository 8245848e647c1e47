#pragma once

#include "core/Point2D.h"
#include "engine/base/Color.h"
#include "engine/render/StripRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "framework/runtime/Singleton.h"

#include <vector>

class TileView;

// A strip of path colour from a cell centre towards a neighbour. It is in use (enabled) from
// Enable until Disable; the pool keeps it for reuse afterwards.
class ConnectionView : public Loom::Component {
public:
    using Point2D = Loomkit::Utils::Math::Point2D;

    Loom::StripRenderer* spriteRenderer = nullptr;
    Point2D direction;
    TileView* parent = nullptr;
    Loom::Color previousColor;
    Loom::Color foregroundColor = Loom::Color::White();

    // Shows the strip in `color`, pointing in `direction` out of the parent cell's centre.
    void Enable(Loom::Color color, Point2D direction, TileView* parent, Loom::Color foregroundColor);
    // In board units: 1 reaches the neighbouring cell's centre.
    void SetLength(float length);
    float GetLength() const { return spriteRenderer != nullptr ? spriteRenderer->GetLength() : 0.0f; }
    // Fades out over 0.1 s and then disables; returns 0 without waiting for the fade.
    float DisableAnimation();
    void Disable();
    bool IsEnabled() const { return spriteRenderer != nullptr && spriteRenderer->IsEnabled(); }
    // Fading out after DisableAnimation: still drawn, but no longer part of a path.
    bool IsLeaving() const { return leaving; }
    void AnimateWin();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    bool leaving = false;
};

// The pool of strips of one scene; it grows on demand and never shrinks.
class ConnectionFactory : public Loomkit::Runtime::Singleton<ConnectionFactory> {
public:
    Loom::Template connectionViewTemplate;
    std::vector<ConnectionView*> connectionViewPool;

    explicit ConnectionFactory(Loom::Template connectionViewTemplate)
        : connectionViewTemplate(std::move(connectionViewTemplate)) {}

    // The first pooled strip not in use, or a new copy of the template added to the pool (of the
    // scene's factory; throws std::logic_error when the scene has none).
    static ConnectionView* GetConnectionView() { return RequireInstance().Get(); }
    ConnectionView* Get();
};

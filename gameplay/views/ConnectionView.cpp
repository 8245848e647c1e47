/*
 * Places, fades and recolours pooled strips. The renderer's enabled flag doubles as the in-use
 * mark: Enable sets it, Disable clears it, and the factory hands out the first strip without it.
 * DisableAnimation reaches Disable only when its fade completes, so a fading strip is not handed
 * out yet.
 */
#include "gameplay/views/ConnectionView.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/AnimationConstants.h"
#include "gameplay/views/TileView.h"

#include <stdexcept>

using Loom::Tween;

void ConnectionView::Awake() {
    if (spriteRenderer == nullptr)
        spriteRenderer = GetComponent<Loom::StripRenderer>();
}

void ConnectionView::OnDestroy() {
    // The fade's completion callback captures this view, so it must not outlive it.
    if (spriteRenderer != nullptr)
        Tween::Kill(spriteRenderer, false);
}

void ConnectionView::Enable(Loom::Color color, Point2D direction, TileView* parent, Loom::Color foregroundColor) {
    // A fade left over from before would end in Disable and hide the strip again.
    Tween::Kill(spriteRenderer, false);
    leaving = false;
    spriteRenderer->SetEnabled(true);
    spriteRenderer->SetColor(color);
    this->direction = direction;
    this->parent = parent;
    this->foregroundColor = foregroundColor;
    Loom::Transform& transform = GetTransform();
    // The strip hangs below the cell's rootTransform if there is one, otherwise below the cell
    // itself. Rotation, position and scale are then all set anew, since a reused strip still
    // carries those of its last cell.
    transform.SetParent(parent->rootTransform != nullptr ? parent->rootTransform : &parent->GetTransform(), false);
    transform.SetLocalRotation(direction.ToDegrees());
    transform.SetLocalPosition({0.0f, 0.0f, 0.0f});
    transform.SetLocalScale(1.0f);
}

void ConnectionView::SetLength(float length) {
    spriteRenderer->SetLength(length);
}

float ConnectionView::DisableAnimation() {
    Tween::Kill(spriteRenderer, false);
    leaving = true;
    Tween::FadeTo(*spriteRenderer, 0.0f, AnimationConstants::UNFILL_DURATION).OnComplete([this] { Disable(); });
    return 0.0f;
}

void ConnectionView::Disable() {
    if (parent != nullptr && !parent->IsDestroyed())
        parent->RemoveConnection(this);
    leaving = false;
    spriteRenderer->SetEnabled(false);
}

void ConnectionView::AnimateWin() {
    previousColor = spriteRenderer->GetColor();
    Tween::ColorTo(*spriteRenderer, foregroundColor, AnimationConstants::TILE_WIN_DURATION_ENERGIZE)
        .SetEase(Loom::Ease::InCubic);
    // The delay equals the first tween's duration, so the return to the saved colour starts just
    // as the foreground colour is reached.
    Tween::ColorTo(*spriteRenderer, previousColor, AnimationConstants::TILE_WIN_DURATION_DEENERGIZE)
        .SetDelay(AnimationConstants::TILE_WIN_DURATION_ENERGIZE);
}

ConnectionView* ConnectionFactory::Get() {
    for (ConnectionView* view : connectionViewPool)
        if (!view->IsEnabled())
            return view;
    auto& view = Loom::Instantiate<ConnectionView>(connectionViewTemplate, &GameObject());
    // A new strip must not count as in use before Enable. Until then, another call to Get returns
    // the same strip.
    if (view.spriteRenderer != nullptr)
        view.spriteRenderer->SetEnabled(false);
    connectionViewPool.push_back(&view);
    return &view;
}

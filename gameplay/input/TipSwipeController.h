#pragma once

#include "engine/base/CallbackList.h"
#include "engine/base/Vector.h"
#include "engine/input/PointerHandlers.h"
#include "engine/physics2d/IScreenToWorld.h"
#include "engine/scene/Component.h"

// Turns the pointer dispatcher's drags on a tip's hit area into swipe notifications in world
// coordinates of the gameplay camera.
class TipSwipeController : public Loom::Component,
                           public Loom::IBeginDragHandler,
                           public Loom::IDragHandler,
                           public Loom::IEndDragHandler {
public:
    Loom::CallbackList<> OnSwipeStart;
    Loom::CallbackList<Loom::Vector2> OnSwipe;
    Loom::CallbackList<Loom::Vector2> OnSwipeEnded;

    // The camera that maps pointer pixels into the scene; when unset, the gameplay scene's camera.
    const Loom::IScreenToWorld* camera = nullptr;

    void OnBeginDrag(const Loom::PointerEventData& eventData) override;
    void OnDrag(const Loom::PointerEventData& eventData) override;
    void OnEndDrag(const Loom::PointerEventData& eventData) override;

private:
    Loom::Vector2 ToWorld(Loom::Vector2 screenPixels) const;
};

#include "gameplay/input/TipSwipeController.h"

#include "engine/render/Camera.h"

void TipSwipeController::OnBeginDrag(const Loom::PointerEventData&) {
    OnSwipeStart.Dispatch();
}

void TipSwipeController::OnDrag(const Loom::PointerEventData& eventData) {
    if (!OnSwipe.Empty())
        OnSwipe.Dispatch(ToWorld(eventData.position));
}

void TipSwipeController::OnEndDrag(const Loom::PointerEventData& eventData) {
    if (!OnSwipeEnded.Empty())
        OnSwipeEnded.Dispatch(ToWorld(eventData.position));
}

Loom::Vector2 TipSwipeController::ToWorld(Loom::Vector2 screenPixels) const {
    if (camera != nullptr)
        return camera->ScreenToWorld(screenPixels);
    if (const Loom::Camera* main = Loom::Camera::Main())
        return main->ScreenToWorld(screenPixels);
    return screenPixels;
}

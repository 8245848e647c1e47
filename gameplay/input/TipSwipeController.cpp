#include "gameplay/input/TipSwipeController.h"

#include "gameplay/scene/GameplayScene.h"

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
    // The scene's own camera, also when it draws into the gameplay tab's image instead of the screen.
    if (const Loom::Camera* main = FindGameplayCamera())
        return main->ScreenToWorld(screenPixels);
    return screenPixels;
}

#pragma once

#include "engine/scene/Object.h"
#include "engine/ui/GraphicRaycaster.h"
#include "gameplay/views/BoardInspector.h"

namespace Loomkit::Gameplay {

class GameplayCamera;

// The gameplay tab's hit tester: the board's hit areas (through the gameplay camera's world hit
// tester) come first, then the tab's own interface. Interface above the tab (the tab bar,
// windows) has hit testers of a higher priority and takes touches before it.
class GameplayRaycaster : public Loom::GraphicRaycaster, public IBoardDisplay {
public:
    static constexpr int PRIORITY = Loom::GraphicRaycaster::DEFAULT_PRIORITY - 10;

    GameplayRaycaster() : GraphicRaycaster(PRIORITY) {}

    // The camera whose world hit tester is asked first; none asks nothing of the board.
    void SetTargetRaycaster(GameplayCamera* camera);
    void Raycast(const Loom::PointerEventData& eventData, std::vector<Loom::RaycastResult>& hits) override;
    // The camera's picture covers the tab's rectangle.
    Loom::Vector2 CameraToScreen(Loom::Vector2 pixel) const override;

private:
    Loom::Weak<GameplayCamera> raycaster;
    std::vector<Loom::SceneObject*> worldHits;
};

} // namespace Loomkit::Gameplay

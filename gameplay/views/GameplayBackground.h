#pragma once

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "framework/runtime/Singleton.h"

#include <map>
#include <string>
#include <vector>

class ColorConfig;

namespace Loom {
class Camera;
}

// The picture behind the board and the ambient particle effects of the colour scheme.
class GameplayBackground : public Loomkit::Runtime::Singleton<GameplayBackground> {
public:
    Loom::SpriteRenderer* spriteRenderer = nullptr;
    // The particle effects a scheme may name, by name.
    std::map<std::string, Loom::Template> particleTemplates;
    // The copies started for the current scheme.
    std::vector<Loom::SceneObject*> particles;
    // The camera whose whole view the picture covers and the ambient particles spread over.
    Loom::Camera* camera = nullptr;

    // Shows the scheme's background and starts a copy of each of its particle effects.
    void Configure(const ColorConfig& scheme);

protected:
    void Awake() override;
    // Shows the scene's colour scheme from the first frame, so a board still being searched for
    // stands on its background instead of a black screen.
    void Start() override;
    // Follows the camera's view each frame, so a window resize or another aspect leaves no bare edge.
    void LateUpdate() override;

private:
    void FitToCamera();
};

#pragma once

#include "engine/render/RenderImage.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace Loomkit::Gameplay {

// An interface element showing an offscreen image (what a camera drew into it) stretched over
// its rectangle, tinted by its colour.
class RenderImageGraphic : public Loom::Graphic {
public:
    std::shared_ptr<Loom::RenderImage> image;
    void Populate(Loom::UiMesh& mesh, const Loom::GraphicDrawState& state) override;
};

} // namespace Loomkit::Gameplay

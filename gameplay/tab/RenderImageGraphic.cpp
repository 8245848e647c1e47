/*
 * Adds one textured quad over the element's screen rectangle, or nothing when the image, its
 * texture or any opacity is missing.
 */
#include "gameplay/tab/RenderImageGraphic.h"

#include "engine/ui/UiMesh.h"

namespace Loomkit::Gameplay {

void RenderImageGraphic::Populate(Loom::UiMesh& mesh, const Loom::GraphicDrawState& state) {
    Loom::Color tint = color;
    tint.a *= state.alpha;
    if (!image || tint.a <= 0.0f)
        return;
    if (const Loom::TextureId texture = image->Texture(state.device))
        mesh.AddQuad(texture, state.screenRect, {}, tint);
}

} // namespace Loomkit::Gameplay

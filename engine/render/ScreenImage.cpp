#include "engine/render/ScreenImage.h"

namespace Loom {

void ScreenImage::Draw(DrawContext& context) {
    if (!image)
        return;
    const OrthographicProjection& p = context.Projection();
    const Rect r = pixelRect.value_or(Rect{0, 0, static_cast<float>(p.pixelWidth), static_cast<float>(p.pixelHeight)});
    // The screen-space pass maps world (x, -y) to pixel (x, y), see Renderer.
    const LocalQuad quad{r.x, r.x + r.width, -(r.y + r.height), -r.y, 0.0f, 1.0f, 0.0f, 1.0f};
    context.Quad(image->Texture(context.Device()), quad, Matrix2D{}, color);
}

} // namespace Loom

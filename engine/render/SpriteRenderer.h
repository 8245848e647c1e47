#pragma once

#include "engine/base/Vector.h"
#include "engine/render/Drawing.h"
#include "engine/render/ShapeTextures.h"

#include <optional>
#include <string>

namespace Loom {

// A tinted rectangle of `size` world units: one of the generated shapes, a PNG picture, or any
// texture (such as an offscreen image). `pivot` (0..1 from the lower-left) is the point placed at
// the object's position.
class SpriteRenderer : public Drawing {
public:
    explicit SpriteRenderer(Shape shape = Shape::Square, Vector2 size = {1.0f, 1.0f}, Color tint = Color::White());

    Vector2 GetSize() const { return size; }
    void SetSize(Vector2 value) { size = value; }
    Vector2 pivot = {0.5f, 0.5f};

    void SetShape(Shape value);
    std::optional<Shape> GetShape() const { return shape; }
    // Shows a PNG file. Loaded now when a render device exists (throwing std::runtime_error naming the
    // file when it cannot be), else on first draw (where a failure is logged once and nothing is drawn).
    void SetPicture(std::string path);
    const std::string& GetPicture() const { return picture; }
    // Shows a texture of the current device; 0 shows nothing.
    void SetTexture(TextureId texture);

    void Draw(DrawContext& context) override;

private:
    Vector2 size;
    std::optional<Shape> shape;
    std::string picture;
    TextureId texture = 0;
    std::uint64_t textureDevice = 0;
    bool pictureFailed = false;
};

} // namespace Loom

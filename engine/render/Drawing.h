#pragma once

#include "engine/base/Color.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace Loom {

// Base of everything drawn: a component with a tint colour (RGBA; alpha is the colour's), a
// sorting order and a layer that cameras select by. Through a camera, drawings are drawn by
// sorting order, then world z (a larger z is nearer the camera and drawn on top), then creation
// order. Only drawings that are enabled on an active object are drawn.
class Drawing : public Component {
public:
    Drawing();
    ~Drawing() override;

    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float alpha) { color.a = alpha; }

    // Lower orders are drawn first.
    int sortingOrder = 0;
    // 0..31; a camera draws the drawing when bit `layer` of its culling mask is set.
    int layer = 0;

    std::uint64_t CreationIndex() const { return creation; }
    // Screen-space drawings are drawn after every camera, in screen pixels.
    virtual bool IsScreenSpace() const { return false; }

    // Draws through the context of one camera pass (or the screen-space pass).
    virtual void Draw(DrawContext& context) = 0;

    // Every drawing that exists, in no particular order.
    static const std::vector<Drawing*>& All();

protected:
    Color color = Color::White();

private:
    std::uint64_t creation;
    std::size_t index;
};

} // namespace Loom

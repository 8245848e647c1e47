#pragma once

#include "engine/render/DrawGeometry.h"
#include "engine/render/Drawing.h"

namespace Loom {

// A strip of constant width running from the object's origin along its local +x: round at its
// start, round or an arrow head at its end. Its drawn length can change freely while the width
// stays; the wipe share (0..1) erases that share of it from its start.
class StripRenderer : public Drawing {
public:
    explicit StripRenderer(float length = 1.0f, float width = 0.25f, StripEnd end = StripEnd::Round,
                           Color tint = Color::White());

    float GetLength() const { return length; }
    void SetLength(float value) { length = value < 0.0f ? 0.0f : value; }
    float GetWidth() const { return width; }
    void SetWidth(float value) { width = value < 0.0f ? 0.0f : value; }
    // Size as (length, width), for size tweens.
    Vector2 GetSize() const { return {length, width}; }
    void SetSize(Vector2 value) {
        SetLength(value.x);
        SetWidth(value.y);
    }
    float GetWipe() const { return wipe; }
    void SetWipe(float share) { wipe = share < 0.0f ? 0.0f : share > 1.0f ? 1.0f : share; }
    StripEnd end;

    void Draw(DrawContext& context) override;

private:
    float length;
    float width;
    float wipe = 0.0f;
};

} // namespace Loom

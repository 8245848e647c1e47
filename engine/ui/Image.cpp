/*
 * Turns a sprite, a tint and a fill setting into quads or a triangle fan in the canvas's mesh.
 * Populate is the way in: it settles the colour, texture and rectangle, then hands over to one
 * plain quad, the nine-piece path or the partial fill. A straight fill of a bordered sprite also
 * takes the nine-piece path, cut to the rectangle from FilledPart, so its corners keep their size
 * as the fill grows. The geometry is worked out again from the current fields at each call.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Loom {

namespace {
bool HasBorder(const UiSprite& sprite) {
    const UiSprite::Border& b = sprite.border;
    return b.left > 0.0f || b.right > 0.0f || b.top > 0.0f || b.bottom > 0.0f;
}
} // namespace

Image::Image(std::shared_ptr<UiSprite> sprite, Color tint) : sprite(std::move(sprite)) {
    // Set in the body because the colour is a member of Graphic, which this initialiser list
    // cannot name.
    color = tint;
}

Image::~Image() = default;

void Image::SetRoundedRect(float radius) {
    sprite = UiSprite::RoundedRect();
    type = Type::Sliced;
    // Scales the sprite's borders to the radius: half of ROUNDED_RADIUS gives 0.5. Zero or less
    // gives 0, which leaves the corners no size and lets the middle piece cover the whole
    // rectangle.
    pixelsPerUnitMultiplier = radius > 0.0f ? radius / static_cast<float>(UiSprite::ROUNDED_RADIUS) : 0.0f;
}

void Image::SetDisc() {
    sprite = UiSprite::Disc();
    type = Type::Simple;
}

// In canvas units, from the sprite alone: the multiplier for sliced corners plays no part, and no
// sprite gives a zero size.
Vector2 Image::GetPreferredSize() {
    if (!sprite)
        return {};
    return sprite->PixelSize() / sprite->pixelsPerUnit;
}

void Image::Populate(UiMesh& mesh, const GraphicDrawState& state) {
    Color tint = color;
    tint.a *= state.alpha;
    if (tint.a <= 0.0f)
        return;
    const TextureId texture = sprite ? sprite->Texture(state.device) : 0;
    // Texture 0 stands for an image without a sprite, drawn in its tint alone. A sprite that has
    // no texture must stop here, or it would be drawn as that plain rectangle.
    if (sprite && texture == 0)
        return;
    Rect r = state.screenRect;
    // The smaller scale fits both sides and the rest is split evenly: a 100 x 50 sprite in a 200 x
    // 200 rectangle is drawn 200 x 100, with 50 pixels free above and below. Sliced is left out
    // because its middle is meant to stretch.
    if (preserveAspect && sprite && type != Type::Sliced) {
        const Vector2 size = sprite->PixelSize();
        if (size.x > 0.0f && size.y > 0.0f) {
            const float s = std::min(r.width / size.x, r.height / size.y);
            const float w = size.x * s, h = size.y * s;
            r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
        }
    }
    switch (type) {
    case Type::Simple:
        mesh.AddQuad(texture, r, {}, tint);
        break;
    case Type::Sliced:
        if (sprite)
            PopulateSliced(mesh, texture, r, state, tint);
        else
            mesh.AddQuad(texture, r, {}, tint);
        break;
    case Type::Filled:
        // A radial fill cannot be expressed as a cut rectangle, and the nine-piece path reads the
        // sprite, so radial and spriteless fills go the other way.
        if (sprite && fillMethod != FillMethod::Radial360 && HasBorder(*sprite)) {
            if (fillAmount > 0.0f) {
                const Rect shown = FilledPart(r);
                PopulateSliced(mesh, texture, r, state, tint, &shown);
            }
        } else {
            PopulateFilled(mesh, texture, r, {}, tint);
        }
        break;
    }
}

// For the two straight methods only; anything but Horizontal is taken as vertical. Origins that do
// not fit the method fall back to left or bottom. With x 10, width 200, amount 0.25 and origin
// Right, the part starts at 160 and is 50 wide.
Rect Image::FilledPart(const Rect& r) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (fillMethod == FillMethod::Horizontal) {
        const float w = r.width * amount;
        return {fillOrigin == FillOrigin::Right ? r.x + r.width - w : r.x, r.y, w, r.height};
    }
    const float h = r.height * amount;
    return {r.x, fillOrigin == FillOrigin::Top ? r.y : r.y + r.height - h, r.width, h};
}

// Needs a sprite. A null `shown` draws all nine pieces; otherwise each is trimmed to that
// rectangle.
void Image::PopulateSliced(UiMesh& mesh, TextureId texture, const Rect& r, const GraphicDrawState& state, Color tint,
                           const Rect* shown) {
    const Vector2 size = sprite->PixelSize();
    if (size.x <= 0.0f || size.y <= 0.0f)
        return;
    const UiSprite::Border& b = sprite->border;
    // Corner sizes on the screen: sprite pixels -> canvas units -> screen pixels.
    const float toScreen = pixelsPerUnitMultiplier * state.screenScale / sprite->pixelsPerUnit;
    float left = b.left * toScreen, right = b.right * toScreen, top = b.top * toScreen, bottom = b.bottom * toScreen;
    // Corners that would overlap shrink together.
    if (left + right > r.width && left + right > 0.0f) {
        // Borders of 60 and 40 on a width of 50 give k = 0.5, so they become 30 and 20 and the
        // middle has no width. Each axis shrinks by itself.
        const float k = r.width / (left + right);
        left *= k, right *= k;
    }
    if (top + bottom > r.height && top + bottom > 0.0f) {
        const float k = r.height / (top + bottom);
        top *= k, bottom *= k;
    }
    const float xs[4] = {r.x, r.x + left, r.x + r.width - right, r.x + r.width};
    const float ys[4] = {r.y, r.y + top, r.y + r.height - bottom, r.y + r.height};
    // Texture cuts stay at the sprite's own borders even when the corners shrank, so corner art is
    // squeezed rather than cropped.
    const float us[4] = {0.0f, b.left / size.x, 1.0f - b.right / size.x, 1.0f};
    const float vs[4] = {0.0f, b.top / size.y, 1.0f - b.bottom / size.y, 1.0f};
    // One piece of the nine from a to b (and its texture from ua to ub), cut to lo..hi.
    const auto cut = [](float a, float b, float ua, float ub, float lo, float hi, float out[4]) {
        out[0] = std::max(a, lo), out[1] = std::min(b, hi);
        // Texture moves in step with the cut: a piece from 0 to 40 showing 0 to 0.5, cut at 10,
        // ends at 0.125. An empty piece gets 0 instead of a division by zero.
        const float k = b > a ? (ub - ua) / (b - a) : 0.0f;
        out[2] = ua + (out[0] - a) * k, out[3] = ua + (out[1] - a) * k;
        return out[1] > out[0];
    };
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column) {
            if (shown == nullptr) {
                mesh.AddQuad(texture, {xs[column], ys[row], xs[column + 1] - xs[column], ys[row + 1] - ys[row]},
                             {us[column], vs[row], us[column + 1], vs[row + 1]}, tint);
                continue;
            }
            float x[4], y[4];
            if (cut(xs[column], xs[column + 1], us[column], us[column + 1], shown->x, shown->x + shown->width, x) &&
                cut(ys[row], ys[row + 1], vs[row], vs[row + 1], shown->y, shown->y + shown->height, y))
                mesh.AddQuad(texture, {x[0], y[0], x[1] - x[0], y[1] - y[0]}, {x[2], y[2], x[3], y[3]}, tint);
        }
}

void Image::PopulateFilled(UiMesh& mesh, TextureId texture, Rect r, const UvRect& uv, Color tint) {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount <= 0.0f)
        return;
    if (fillMethod == FillMethod::Horizontal) {
        // Cutting the texture by the same share as the width uncovers the picture instead of
        // squeezing it.
        const float w = r.width * amount, du = (uv.uMax - uv.uMin) * amount;
        if (fillOrigin == FillOrigin::Right)
            mesh.AddQuad(texture, {r.x + r.width - w, r.y, w, r.height}, {uv.uMax - du, uv.vTop, uv.uMax, uv.vBottom},
                         tint);
        else
            mesh.AddQuad(texture, {r.x, r.y, w, r.height}, {uv.uMin, uv.vTop, uv.uMin + du, uv.vBottom}, tint);
        return;
    }
    if (fillMethod == FillMethod::Vertical) {
        const float h = r.height * amount, dv = (uv.vBottom - uv.vTop) * amount;
        if (fillOrigin == FillOrigin::Top)
            mesh.AddQuad(texture, {r.x, r.y, r.width, h}, {uv.uMin, uv.vTop, uv.uMax, uv.vTop + dv}, tint);
        else
            mesh.AddQuad(texture, {r.x, r.y + r.height - h, r.width, h}, {uv.uMin, uv.vBottom - dv, uv.uMax, uv.vBottom},
                         tint);
        return;
    }
    // Radial: a fan from the centre over the rectangle's outline, from the origin's edge midpoint.
    // Angles are measured on the screen from straight up, clockwise.
    const float startAngle = fillOrigin == FillOrigin::Top     ? 0.0f
                             : fillOrigin == FillOrigin::Right ? 90.0f
                             : fillOrigin == FillOrigin::Bottom ? 180.0f
                                                                : 270.0f;
    // The sign carries the direction: a quarter clockwise from Top runs from 0 to 90,
    // anticlockwise from 0 to -90.
    const float sweep = 360.0f * amount * (fillClockwise ? 1.0f : -1.0f);
    const auto vertexAt = [&](float degrees) {
        const float a = degrees * std::numbers::pi_v<float> / 180.0f;
        const float dx = std::sin(a), dy = -std::cos(a); // screen y down
        // Pushes the direction out to the edge of a square, later stretched to the rectangle. At
        // 45 degrees this gives nx 1, ny 0, the top right corner whatever the proportions. Sine
        // and cosine are never both zero, so the division holds.
        const float k = 1.0f / std::max(std::abs(dx), std::abs(dy));
        const float nx = 0.5f + 0.5f * dx * k, ny = 0.5f + 0.5f * dy * k; // 0..1 across the rectangle
        return RenderVertex{{r.x + nx * r.width, r.y + ny * r.height},
                            tint,
                            {uv.uMin + (uv.uMax - uv.uMin) * nx, uv.vTop + (uv.vBottom - uv.vTop) * ny}};
    };
    // Kept per thread to reuse their memory, so both must be cleared before each fill.
    thread_local std::vector<RenderVertex> fan;
    thread_local std::vector<int> indices;
    fan.clear();
    indices.clear();
    fan.push_back({{r.x + r.width * 0.5f, r.y + r.height * 0.5f},
                   tint,
                   {(uv.uMin + uv.uMax) * 0.5f, (uv.vTop + uv.vBottom) * 0.5f}});
    // Break the sweep at every corner (odd multiples of 45 degrees) so each piece is a straight edge.
    fan.push_back(vertexAt(startAngle));
    const float direction = sweep >= 0.0f ? 1.0f : -1.0f;
    float at = startAngle;
    const float end = startAngle + sweep;
    while (true) {
        // The next corner strictly past `at`, so the loop always advances: clockwise 0 leads to 45
        // and 45 to 135; anticlockwise 0 leads to -45.
        float next = direction > 0.0f ? (std::floor((at - 45.0f) / 90.0f) + 1.0f) * 90.0f + 45.0f
                                      : (std::ceil((at - 45.0f) / 90.0f) - 1.0f) * 90.0f + 45.0f;
        // Equality counts as the end, so a sweep stopping exactly on a corner adds that vertex
        // once. A full turn from Top visits 0, 45, 135, 225, 315 and 360.
        const bool last = direction > 0.0f ? next >= end : next <= end;
        if (last)
            next = end;
        fan.push_back(vertexAt(next));
        at = next;
        if (last)
            break;
    }
    // Each triangle joins the centre, vertex 0, to two neighbouring outline vertices; their
    // winding follows the sweep's direction.
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        indices.push_back(0);
        indices.push_back(static_cast<int>(i));
        indices.push_back(static_cast<int>(i) + 1);
    }
    mesh.AddTriangles(texture, fan, indices);
}

} // namespace Loom

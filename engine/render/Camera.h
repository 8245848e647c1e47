#pragma once

#include "engine/base/Color.h"
#include "engine/physics2d/IScreenToWorld.h"
#include "engine/render/OrthographicProjection.h"
#include "engine/render/RenderImage.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Loom {

// An orthographic camera looking down the view axis from its object's world position (cameras
// do not rotate or scale the view). It draws the drawings of the layers in its culling mask into
// the screen, or into an offscreen image when it has one, after clearing to its background colour.
// Screen points are pixels of its target from the top-left corner, y down; the world has y up.
class Camera : public Component, public IScreenToWorld {
public:
    Camera();
    ~Camera() override;

    // Half the visible height in world units; the visible width follows from the target's aspect.
    float orthographicSize = 5.0f;
    Color backgroundColor = Color::Black();
    bool clearTarget = true;
    // Cameras draw in increasing depth, then creation order.
    int depth = 0;
    std::uint32_t cullingMask = 0xFFFFFFFFu;

    // Draws into `image` from now on; nullptr draws into the screen again.
    void SetTargetImage(std::shared_ptr<RenderImage> image) { target = std::move(image); }
    const std::shared_ptr<RenderImage>& GetTargetImage() const { return target; }

    int PixelWidth() const;
    int PixelHeight() const;
    float Aspect() const { return static_cast<float>(PixelWidth()) / static_cast<float>(PixelHeight()); }
    OrthographicProjection Projection() const;

    Vector2 WorldToScreen(Vector3 world) const { return Projection().WorldToScreen(world.XY()); }
    // The world point (at depth 0) under a target pixel. A camera drawing into an offscreen image of the
    // screen's size that is shown over the whole screen maps screen pixels unchanged.
    Vector2 ScreenToWorld(Vector2 pixels) const override { return Projection().ScreenToWorld(pixels); }

    std::uint64_t CreationIndex() const { return creation; }
    // Every camera that exists, in no particular order.
    static const std::vector<Camera*>& All();
    // The first active, enabled camera drawing into the screen (lowest depth), or nullptr.
    static Camera* Main();

private:
    std::shared_ptr<RenderImage> target;
    std::uint64_t creation;
};

} // namespace Loom

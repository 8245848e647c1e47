/*
 * Gathers the live drawings and cameras, sorts both, and replays the world drawings once per
 * camera into that camera's target. Screen-space drawings are kept in a separate list and drawn
 * once, after the cameras, straight to the screen. Attach runs this each frame from the loop.
 */
#include "engine/render/Renderer.h"

#include "engine/render/Camera.h"
#include "engine/render/Drawing.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Loom {

namespace {

struct Entry {
    DrawOrder order;
    Drawing* drawing;
    bool operator<(const Entry& o) const { return order < o.order; }
};

} // namespace

RenderStats Renderer::RenderFrame(RenderDevice& device) {
    RenderStats stats;
    device.BeginFrame();
    // These lists outlive the call to reuse their storage, so they must be cleared before being
    // filled.
    thread_local std::vector<Entry> world, screen;
    thread_local std::vector<Camera*> cameras;
    world.clear();
    screen.clear();
    cameras.clear();
    for (Drawing* d : Drawing::All()) {
        if (!d->IsActiveAndEnabled())
            continue;
        const Entry entry{{d->sortingOrder, d->GetTransform().GetPosition().z, d->CreationIndex()}, d};
        (d->IsScreenSpace() ? screen : world).push_back(entry);
    }
    std::sort(world.begin(), world.end());
    std::sort(screen.begin(), screen.end());
    for (Camera* c : Camera::All())
        if (c->IsActiveAndEnabled())
            cameras.push_back(c);
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->CreationIndex() < b->CreationIndex();
    });

    bool screenCleared = false;
    for (Camera* camera : cameras) {
        const auto& image = camera->GetTargetImage();
        device.SetTarget(image ? image->Texture(device) : 0);
        screenCleared = screenCleared || !image;
        if (camera->clearTarget)
            device.Clear(camera->backgroundColor);
        DrawContext context(device, camera->Projection());
        for (const Entry& e : world) {
            // Clamping keeps the shift below within the 32 mask bits: layer 40 tests bit 31, layer
            // -3 tests bit 0.
            const int layer = std::clamp(e.drawing->layer, 0, 31);
            if ((camera->cullingMask >> layer & 1u) == 0)
                continue;
            e.drawing->Draw(context);
            ++stats.drawings;
        }
        context.Flush();
        stats.quads += context.QuadCount();
        ++stats.cameras;
    }
    // The last camera may have left an image as the target.
    device.SetTarget(0);
    if (!screenCleared)
        device.Clear(Color::Black());
    if (!screen.empty()) {
        // Screen pixels as a world with y flipped: world (x, -y) is pixel (x, y).
        const int w = device.ScreenWidth(), h = device.ScreenHeight();
        // For an 800x600 screen the centre is (400, -300) and the half height 300, so y runs from
        // 0 at the top to -600 at the bottom.
        DrawContext context(device, {{w * 0.5f, -h * 0.5f}, h * 0.5f, w, h});
        for (const Entry& e : screen) {
            e.drawing->Draw(context);
            ++stats.drawings;
        }
        context.Flush();
        stats.quads += context.QuadCount();
    }
    return stats;
}

SystemHandle Renderer::Attach(FrameLoop& loop, RenderDevice& device) {
    // The device is captured by reference, so it must outlive the system.
    return loop.AddSystem(FramePhase::Render, [&device] { RenderFrame(device); });
}

} // namespace Loom

#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/render/RenderDevice.h"

namespace Loom {

struct RenderStats {
    int cameras = 0;
    int drawings = 0;
    int quads = 0;
};

// Draws a frame: every active, enabled camera in depth order (each into its target, cleared to its
// background colour, drawing its layers sorted by sorting order, world z, creation order), then the
// screen-space drawings over the screen. With no camera at all the screen is cleared to black.
class Renderer {
public:
    static RenderStats RenderFrame(RenderDevice& device);
    // Renders every frame in the loop's Render phase; the handle removes it again.
    static SystemHandle Attach(FrameLoop& loop, RenderDevice& device);
};

} // namespace Loom

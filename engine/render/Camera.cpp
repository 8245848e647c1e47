/*
 * Keeps a registry of the living cameras, picks the main one from it, and supplies the pixel size
 * and projection that the coordinate conversions use. Constructor and destructor maintain the
 * registry, so it holds disabled cameras too and callers must filter.
 */
#include "engine/render/Camera.h"

#include "engine/app/Screen.h"
#include "engine/scene/Transform.h"

#include <algorithm>

namespace Loom {

namespace {
std::vector<Camera*>& Registry() {
    // Never destroyed: scene objects still alive at exit unregister after other statics are gone.
    static auto* cameras = new std::vector<Camera*>();
    return *cameras;
}
std::uint64_t lastCreation = 0;
} // namespace

Camera::Camera() : creation(++lastCreation) {
    Registry().push_back(this);
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

const std::vector<Camera*>& Camera::All() {
    return Registry();
}

Camera* Camera::Main() {
    Camera* best = nullptr;
    // Creation numbers are unique, so equal depths still give one result whatever the registry
    // order: depths 0, -1, -1 with creations 1, 2, 3 pick creation 2.
    for (Camera* camera : Registry())
        if (!camera->target && camera->IsActiveAndEnabled() &&
            (!best || camera->depth < best->depth ||
             (camera->depth == best->depth && camera->creation < best->creation)))
            best = camera;
    return best;
}

int Camera::PixelWidth() const {
    return target ? target->Width() : Screen::Width();
}

int Camera::PixelHeight() const {
    return target ? target->Height() : Screen::Height();
}

OrthographicProjection Camera::Projection() const {
    return {GetTransform().GetPosition().XY(), orthographicSize, PixelWidth(), PixelHeight()};
}

} // namespace Loom

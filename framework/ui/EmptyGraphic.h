#pragma once

#include "engine/ui/Graphic.h"

namespace Loomkit::Utils::UI {

// Catches pointers over its rectangle and draws nothing: an invisible touch area.
class EmptyGraphic : public Loom::Graphic {
public:
    void Populate(Loom::UiMesh&, const Loom::GraphicDrawState&) override {}
};

} // namespace Loomkit::Utils::UI

#pragma once

#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

#include <string>

namespace Loomkit::Utils::Behaviours {

// Opens `url` through the application layer when its object is tapped (or Open is called);
// an empty url opens nothing.
class OpenURL : public Loom::Component, public Loom::IPointerClickHandler {
public:
    std::string url;

    void Open() const;
    void OnPointerClick(const Loom::PointerEventData&) override { Open(); }
};

} // namespace Loomkit::Utils::Behaviours

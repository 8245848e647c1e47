#include "engine/ui/Graphic.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace Loom {

Graphic::~Graphic() = default;

RectTransform& Graphic::GetRectTransform() const {
    if (RectTransform* rect = GameObject().GetComponent<RectTransform>())
        return *rect;
    return GameObject().AddComponent<RectTransform>();
}

void Graphic::Awake() {
    GetRectTransform();
}

// The canvas keeps a list of the graphics it draws; it is made anew when one comes or goes.
void Graphic::OnEnable() {
    GetRectTransform().MarkLayoutDirty();
}

void Graphic::OnDisable() {
    if (const RectTransform* rect = GetComponent<RectTransform>())
        rect->MarkLayoutDirty();
}

} // namespace Loom

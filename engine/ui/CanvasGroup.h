#pragma once

#include "engine/scene/Component.h"

namespace Loom {

class SceneObject;

// Settings for an element and everything under it:
// - alpha multiplies into every colour drawn below it (groups nest by multiplying); while it changes
//   from frame to frame (a fade), the outermost such group is drawn as one picture at that alpha
//   instead (see RenderDevice::DrawGroup), so a fading window's overlapping parts do not show
//   through each other and a software renderer fades it at the cost of one blend;
// - interactable = false makes the widgets below refuse input (they still catch pointers, so
//   nothing behind them gets the touch); ask IsInteractable for an object;
// - blocksPointer = false lets pointers pass through the whole subtree to what is behind it;
// - ignoreParentGroups stops the walk to outer groups for all three.
// Values are read every frame, so tweening alpha costs no layout.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksPointer = true;
    bool ignoreParentGroups = false;

    // The product of the alphas of the enabled groups on the object and its ancestors.
    static float AlphaOf(const SceneObject& object);
    // False when an enabled group on the object or an ancestor is not interactable.
    static bool IsInteractable(const SceneObject& object);
    // False when an enabled group on the object or an ancestor lets pointers through.
    static bool BlocksPointer(const SceneObject& object);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Canvas;
    // The alpha the group was last drawn with (negative: never drawn): a canvas draws a group whose
    // alpha changes from frame to frame as one fading picture.
    float drawnAlpha = -1.0f;
};

} // namespace Loom

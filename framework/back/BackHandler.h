#pragma once

#include "engine/scene/Component.h"

namespace Loomkit::Back {

// A receiver of the back key. While enabled it takes part in back navigation; the frontmost
// enabled handler (the one drawn last) gets each back press, and only it. By default a back
// press acts as a click of the LoomButton on the same object, when that button is interactable.
class BackHandler : public Loom::Component {
public:
    virtual void Back();

    // The drawing depth of the handler's object: larger is nearer the front.
    virtual int GetAbsoluteDepth() const;
    // Sorts frontmost first: depth of h2 minus depth of h1.
    static int Compare(const BackHandler& h1, const BackHandler& h2);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

} // namespace Loomkit::Back

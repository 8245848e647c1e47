#pragma once

#include "core/Point2D.h"
#include "engine/base/Color.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/StripRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tween.h"
#include "framework/runtime/Singleton.h"

// Draws the next hint on the board: a step hint as an arrow that grows out of a cell and is
// wiped away from its base, over and over; a cut hint as a pulsing outline on the cell to press.
class HintView : public Loom::Component {
public:
    // The arrow: its length is its drawn length, its wipe share is the "_Fill" parameter.
    Loom::StripRenderer* forwardArrowRenderer = nullptr;
    Loom::Transform* outlineTransform = nullptr;
    Loom::SpriteRenderer* outlineRenderer = nullptr;
    // Starting length of the arrow.
    static constexpr float SIZE_CAP = 0.0f;
    float antiFill = 0.0f;
    float sizeMax = 0.0f;
    bool animatingForward = false;
    bool animatingBackward = false;
    float timePassed = 0.0f;
    Loom::Sequence hintSequence;

    float AnimateForward(Loom::Vector3 position, Loom::Color color, Loomkit::Utils::Math::Point2D direction,
                         float size);
    float AnimatePoint(Loom::Vector3 position, Loom::Color color);
    float StopAnimation();

    // The wipe share of the arrow (0: whole arrow drawn, 1: all wiped).
    float Fill() const { return forwardArrowRenderer != nullptr ? forwardArrowRenderer->GetWipe() : 0.0f; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void SetFill(float share) {
        if (forwardArrowRenderer != nullptr)
            forwardArrowRenderer->SetWipe(share);
    }
    void SetLength(float length) {
        if (forwardArrowRenderer != nullptr)
            forwardArrowRenderer->SetLength(length);
    }
};

// Makes the board's hint view.
class HintFactory : public Loomkit::Runtime::Singleton<HintFactory> {
public:
    Loom::Template hintViewTemplate;
    explicit HintFactory(Loom::Template hintViewTemplate) : hintViewTemplate(std::move(hintViewTemplate)) {}

    // A copy of the template as a child of `parent`; throws std::logic_error without a factory.
    static HintView& CreateHintView(Loom::SceneObject& parent);
};

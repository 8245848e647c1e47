#pragma once

#include "core/Point2D.h"
#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "gameplay/sequencer/IAnimation.h"
#include "gameplay/views/ConnectionView.h"
#include "gameplay/views/TileViewKinds.h"
#include "gameplay/views/TipView.h"

// The animation steps of moves, undos and the win, each over one view kind. Execute returns the
// seconds the sequencer waits before the next step.

using Loomkit::Utils::AnimationSequencer::BaseAnimation;

// A cell fills with a path colour (the cell kind's own fill).
class FillAnimation : public BaseAnimation<TileView> {
public:
    explicit FillAnimation(Loom::Color color) : color(color) {}
    Loom::Color color;
    using BaseAnimation::Execute;
    float Execute(TileView* target) override { return target != nullptr ? target->Fill(color, true) : 0.0f; }
};

// A cell empties; on a two-layer cell only the given layer.
class UnfillAnimation : public BaseAnimation<TileView> {
public:
    explicit UnfillAnimation(bool layer2) : layer2(layer2) {}
    bool layer2;
    using BaseAnimation::Execute;
    float Execute(TileView* target) override {
        if (target == nullptr)
            return 0.0f;
        if (auto* multilayer = dynamic_cast<MultilayerTileView*>(target))
            return multilayer->UnFill(layer2);
        return target->UnFill();
    }
};

// The tip travels to a world position (moving or teleporting); reports `reportedDuration`.
template <float (TipView::*Travel)(Loom::Vector3, float, float)>
class TipTravelAnimation : public BaseAnimation<TipView> {
public:
    TipTravelAnimation(Loom::Vector3 target, float duration, float reportedDuration)
        : target(target), duration(duration), reportedDuration(reportedDuration) {}
    Loom::Vector3 target;
    float duration;
    float reportedDuration;
    using BaseAnimation::Execute;
    float Execute(TipView* view) override {
        return view != nullptr ? (view->*Travel)(target, duration, reportedDuration) : 0.0f;
    }
};

class MoveAnimation : public TipTravelAnimation<&TipView::Move> {
public:
    using TipTravelAnimation::TipTravelAnimation;
};

class TeleportAnimation : public TipTravelAnimation<&TipView::Teleport> {
public:
    using TipTravelAnimation::TipTravelAnimation;
};

// The tip stops moving and its idle pulse restarts.
class MoveEndedAnimation : public BaseAnimation<TipView> {
public:
    using BaseAnimation::Execute;
    float Execute(TipView* view) override {
        if (view != nullptr)
            view->MovementEnded();
        return 0.0f;
    }
};

// A strip fades out and leaves its cell; the sequencer does not wait for the fade.
class DisableAnimation : public BaseAnimation<ConnectionView> {
public:
    using BaseAnimation::Execute;
    float Execute(ConnectionView* view) override { return view != nullptr ? view->DisableAnimation() : 0.0f; }
};

// One cell's win flash, with the strip leaving it in the path's direction.
class TileWinAnimation : public BaseAnimation<TileView> {
public:
    TileWinAnimation(Loomkit::Utils::Math::Point2D direction, bool layer2) : direction(direction), layer2(layer2) {}
    Loomkit::Utils::Math::Point2D direction;
    bool layer2;
    using BaseAnimation::Execute;
    float Execute(TileView* target) override {
        if (target == nullptr)
            return 0.0f;
        if (auto* multilayer = dynamic_cast<MultilayerTileView*>(target))
            return multilayer->AnimateWin(direction, layer2);
        return target->AnimateWin(direction);
    }
};

class TipWinAnimation : public BaseAnimation<TipView> {
public:
    using BaseAnimation::Execute;
    float Execute(TipView* view) override {
        if (view != nullptr)
            view->AnimateWin();
        return 0.0f;
    }
};

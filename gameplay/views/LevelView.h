#pragma once

#include "core/GameplayEventData.h"
#include "core/HintData.h"
#include "core/LevelModel.h"
#include "core/Point2D.h"
#include "engine/base/OrderedMap.h"
#include "engine/base/Rect.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/Template.h"
#include "framework/runtime/Singleton.h"

#include <memory>
#include <optional>
#include <vector>

class ColorConfig;
class HintView;
class TileView;
class TipView;
class EmptyTileView;
namespace Loomkit::Utils::AnimationSequencer {
class AnimationSequencer;
}

// The board view: one view per cell and per tip, the hint view, the win animation.
class LevelView : public Loom::Component {
public:
    Loom::OrderedMap<std::int32_t, TileView*> tiles;
    Loom::OrderedMap<std::int32_t, TipView*> tips;
    std::vector<EmptyTileView*> emptyTiles;
    // The board shown; kept alive while the view shows it.
    std::shared_ptr<LevelModel> levelModel;
    HintView* hintView = nullptr;
    const ColorConfig* colorConfig = nullptr;
    Loomkit::Utils::AnimationSequencer::AnimationSequencer* sequencer = nullptr;

    // Spawns the tiles (filled where the board already carries colours), the tips and the hint view.
    void Initialize(std::shared_ptr<LevelModel> levelModel);
    void AnimateHints(const std::optional<HintData>& hintData);
    void DisableHints();
    // Queues the win flash along every path at once, then the tips' growth and fade.
    void AnimateWin(const Loom::OrderedMap<std::int32_t, std::vector<GameplayEventData>>& moves);

protected:
    void Awake() override;
};

// Copies and places the board view inside the safe area.
class LevelViewFactory : public Loomkit::Runtime::Singleton<LevelViewFactory> {
public:
    Loom::Template levelViewTemplate;
    Loom::Camera* gameplayCamera = nullptr;
    // The largest board scale.
    float scaleCap = 1.0f;

    LevelViewFactory(Loom::Template levelViewTemplate, Loom::Camera* gameplayCamera, float scaleCap)
        : levelViewTemplate(std::move(levelViewTemplate)), gameplayCamera(gameplayCamera), scaleCap(scaleCap) {}

    // Throws std::logic_error when the scene has no factory.
    static LevelView& CreateLevelView(const LevelModel& levelModel);
    LevelView& Create(const LevelModel& levelModel);

    // Places the last board made again when the camera's picture or the safe area changed since it
    // was placed (the window was resized), so the board keeps its proportions and stays inside the safe area;
    // the movement controller then measures drags against the new cell spacing.
    void LateUpdate() override;

private:
    void Place(LevelView& levelView, Loomkit::Utils::Math::Point2D contentSize, const Loom::Camera& camera);

    Loom::Weak<LevelView> placed;
    Loomkit::Utils::Math::Point2D placedContentSize;
    int placedWidth = 0, placedHeight = 0;
    Loom::Rect placedSafeArea;
};

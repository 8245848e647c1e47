#pragma once

#include "gameplay/views/TileView.h"

// Source and destination cells: the fill drawing carries the path colour from the start and
// turns when the cell fills. A destination reads as the target: a ring in the path colour around a
// small, faint disc that grows to a full one when the path arrives (the open middle leaves room for
// a colour symbol).
class SpecialTileView : public TileView {
public:
    // The fill's scale and opacity on a destination no path has reached.
    static constexpr float OPEN_TARGET_SCALE = 0.42f;
    static constexpr float OPEN_TARGET_ALPHA = 0.55f;

    bool isDestination = false;
    // The destination's ring; clear on a source.
    Loom::SpriteRenderer* targetRenderer = nullptr;

    void Initialize(std::int32_t id, Loom::Color dedicatedColor, Loom::Color foregroundColor, bool isDestination);
    float AnimateWin(Point2D direction) override;
    float Fill(Loom::Color color, bool animation) override;
    float UnFill() override;
};

// Star cells: an outline that gives way to a star in the path colour.
class StarTileView : public TileView {
public:
    // The dark well the star sits in, over the board's background.
    static constexpr Loom::Color WELL{0.0f, 0.0f, 0.0f, 0.4f};
    // The empty star stands out from its well at least this much (contrast ratio).
    static constexpr float MIN_OUTLINE_CONTRAST = 3.2f;
    // The empty star: the foreground moved towards white (or, on a light scheme, black) until it
    // stands out from the well over `background` by MIN_OUTLINE_CONTRAST.
    static Loom::Color OutlineColor(Loom::Color foreground, Loom::Color background);
    // The well as drawn over `background`.
    static Loom::Color WellOver(Loom::Color background);
    // The contrast ratio of two opaque colours, as accessibility guidelines define it.
    static float Contrast(Loom::Color a, Loom::Color b);
    Loom::Color outlineColor = Loom::Color::White();

    // The star fill (spriteRenderer1) and its transform; spriteRenderer3 is tinted on filling.
    Loom::Transform* spriteTransform1 = nullptr;
    Loom::SpriteRenderer* spriteRenderer3 = nullptr;

    void Initialize(std::int32_t id, Loom::Color foregroundColor, Loom::Color background);
    float AnimateWin(Point2D direction) override;
    float Fill(Loom::Color color, bool animation) override;
    float UnFill() override;
    void KillAnimations(bool complete) override;
};

// Teleport cells: two portal rings that shrink and turn in turn, forever.
class TeleportTileView : public TileView {
public:
    Loom::SpriteRenderer* effectRenderer2 = nullptr;
    Loom::Transform* effectTransform2 = nullptr;
    Loom::SpriteRenderer* effectRenderer3 = nullptr;
    Loom::Transform* effectTransform3 = nullptr;
    // The disc under the portal rings: the foreground moved towards white on a dark scheme and
    // towards black on a light one, so an idle portal stands out from a plain cell.
    Loom::SpriteRenderer* portalRenderer = nullptr;

    void Initialize(std::int32_t id, Loom::Color foregroundColor);
    float Fill(Loom::Color color, bool animation) override;
    float UnFill() override;

protected:
    void OnDestroy() override;

private:
    void StartPortal(Loom::SpriteRenderer* ring, Loom::Transform* ringTransform);
};

// Two-layer cells: spriteRenderer1 shows the second layer, spriteRenderer2 the first.
class MultilayerTileView : public TileView {
public:
    using TileView::AnimateWin;
    using TileView::Fill;
    using TileView::KillAnimations;
    using TileView::UnFill;

    // The cell behind the layers, and the gap that lifts the second layer over the first; both
    // take a shade of the foreground so the crossing reads as two strips in every scheme.
    Loom::SpriteRenderer* backdropRenderer = nullptr;
    Loom::SpriteRenderer* gapRenderer = nullptr;

    void Initialize(std::int32_t id, Loom::Color foregroundColor);
    float Fill(Loom::Color color, bool layer2, bool animation);
    float UnFill(bool layer2);
    void KillAnimations(bool layer2, bool complete);
    float AnimateWin(Point2D direction, bool layer2);

private:
    Loom::SpriteRenderer* Layer(bool layer2) const { return layer2 ? spriteRenderer1 : spriteRenderer2; }
};

// Forced-colour cells: the base shows the only colour that may enter and keeps it.
class ForcedColorTileView : public TileView {
public:
    void Initialize(std::int32_t id, Loom::Color dedicatedColor, Loom::Color foregroundColor);
    float Fill(Loom::Color color, bool animation) override;
    float UnFill() override;
};

// Warp cells on the board's edge: a standard cell with a marker pointing off the board, the way a
// tip leaves it to land on its partner.
class WarpTileView : public TileView {
public:
    // A light arrow over a dark, slightly larger one, readable on plain and filled cells alike.
    static constexpr Loom::Color MARKER_COLOR{1.0f, 1.0f, 1.0f, 0.95f};
    static constexpr Loom::Color MARKER_SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.55f};

    Loom::SpriteRenderer* markerRenderer = nullptr;
    Loom::SpriteRenderer* markerShadowRenderer = nullptr;
    Point2D warpDirection;

    void Initialize(std::int32_t id, Loom::Color foregroundColor, Point2D warpDirection);
};

// A hole in the board inside its bounding box: a dark well, sunk below the cells, crossed out in
// a faint line of the foreground, so that it reads plainly as a place no path can enter and not
// as a cell or as background.
class EmptyTileView : public Loom::Component {
public:
    // The well and the two bars of the cross.
    Loom::SpriteRenderer* spriteRenderer = nullptr;
    Loom::SpriteRenderer* markRenderer = nullptr;
    Loom::SpriteRenderer* markRenderer2 = nullptr;
    // The drawings' parent at the cell centre; shaken when a step into the hole is refused.
    Loom::Transform* rootTransform = nullptr;
    // The board cell of the hole.
    Loomkit::Utils::Math::Point2D position;
    void Initialize(Loom::Color background, Loom::Color foreground, Loomkit::Utils::Math::Point2D position);
    void Shake(Loomkit::Utils::Math::Point2D direction);
    bool IsShaking() const { return shake.IsActive(); }
    // The well: the scheme's background darkened; the cross: the foreground moved a little towards
    // white or black, whichever stands out more from the well.
    static Loom::Color WellColor(Loom::Color background);
    static Loom::Color MarkColor(Loom::Color foreground, Loom::Color background);

private:
    Loom::Tween shake;
};

#pragma once

#include "gameplay/views/TileView.h"

// Source and destination cells: the fill drawing carries the path colour from the start and
// turns when the cell fills.
class SpecialTileView : public TileView {
public:
    bool isDestination = false;

    void Initialize(std::int32_t id, Loom::Color dedicatedColor, Loom::Color foregroundColor, bool isDestination);
    float AnimateWin(Point2D direction) override;
    float Fill(Loom::Color color, bool animation) override;
    float UnFill() override;
};

// Star cells: an outline that gives way to a star in the path colour.
class StarTileView : public TileView {
public:
    // The star fill (spriteRenderer1) and its transform; spriteRenderer3 is tinted on filling.
    Loom::Transform* spriteTransform1 = nullptr;
    Loom::SpriteRenderer* spriteRenderer3 = nullptr;

    void Initialize(std::int32_t id, Loom::Color foregroundColor);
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

// The faint square of an empty cell inside the board's bounding box, with a dot in its middle
// so that a hole in the board reads as one and not as background.
class EmptyTileView : public Loom::Component {
public:
    Loom::SpriteRenderer* spriteRenderer = nullptr;
    Loom::SpriteRenderer* markRenderer = nullptr;
    // The drawings' parent at the cell centre; shaken when a step into the hole is refused.
    Loom::Transform* rootTransform = nullptr;
    // The board cell of the hole.
    Loomkit::Utils::Math::Point2D position;
    void Initialize(Loom::Color color, Loomkit::Utils::Math::Point2D position);
    void Shake(Loomkit::Utils::Math::Point2D direction);
    bool IsShaking() const { return shake.IsActive(); }
    // The dot: the square's colour moved away from black or white, whichever it is nearer, and
    // more opaque.
    static Loom::Color MarkColor(Loom::Color color);

private:
    Loom::Tween shake;
};

/*
 * Gives the special kinds of cells their own colours and, where they differ from a plain cell,
 * their own fill, unfill and win animations, built from the helpers in TileView. Initialize has to
 * run first, because it stores the id and the foreground colour that later animations use. Fill
 * and UnFill complete the tweens they are about to replace, so a quick reversal starts from
 * settled values. The colour helpers choose between a lighter and a darker variant by brightness
 * or contrast, so that marks show on dark and light schemes alike. Holes are not tile views and
 * only have colours and a shake.
 */
#include "gameplay/views/TileViewKinds.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/AnimationConstants.h"
#include "gameplay/views/CellAttention.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// `color` moved by `share` towards white when it is dark and towards black when it is light.
Loom::Color AwayFromExtreme(Loom::Color color, float share) {
    // The weights add up to 1, so a grey has its own value as luma. A grey of 0.2 with a share of
    // 0.3 moves towards white and becomes 0.44; a luma of exactly 0.5 goes towards black.
    const float luma = 0.2126f * color.r + 0.7152f * color.g + 0.0722f * color.b;
    return Loom::Color::Lerp(color, luma < 0.5f ? Loom::Color::White() : Loom::Color::Black(), share);
}
} // namespace

using Loom::Color;
using Loom::Ease;
using Loom::Tween;

// --- source and destination ---

void SpecialTileView::Initialize(std::int32_t id, Color dedicatedColor, Color foregroundColor, bool isDestination) {
    // The base Initialize is not called, because it would clear `spriteRenderer2`, which here
    // shows the path colour from the start.
    this->id = id;
    this->foregroundColor = foregroundColor;
    this->isDestination = isDestination;
    if (spriteRenderer2 != nullptr)
        spriteRenderer2->SetColor(isDestination ? dedicatedColor.WithAlpha(OPEN_TARGET_ALPHA) : dedicatedColor);
    if (targetRenderer != nullptr)
        targetRenderer->SetColor(isDestination ? dedicatedColor : Color::Clear());
    // Only a destination starts small; a source keeps the scale it already has.
    if (isDestination && spriteTransform2 != nullptr)
        spriteTransform2->SetLocalScale(OPEN_TARGET_SCALE);
}

// The colour argument is ignored, since the fill drawing has carried its colour since Initialize.
float SpecialTileView::Fill(Color, bool animation) {
    KillAnimations(true);
    const float d = animation ? AnimationConstants::SPECIAL_FILL_DURATION : 0.0f;
    if (spriteTransform2 != nullptr)
        Tween::RotateTo(*spriteTransform2, 90.0f, d, true).SetEase(Ease::OutBack);
    // The target closes: its disc grows to the ring.
    if (isDestination && spriteTransform2 != nullptr && spriteRenderer2 != nullptr) {
        Tween::ScaleTo(*spriteTransform2, 1.0f, d).SetEase(Ease::OutBack);
        // Only the alpha has to change, from 0.55 to 1, because the hue is already right.
        Tween::FadeTo(*spriteRenderer2, 1.0f, d);
    }
    RingBurst(0.75f, 3.5f, 1.75f * d);
    if (animation) {
        // Reaching a destination has its own sound and a haptic tick; a source sounds like a plain
        // move. Neither happens without animation.
        if (isDestination) {
            PlaySound(GameplaySound::Destination);
            HapticTick();
        } else {
            PlaySound(GameplaySound::Move);
        }
    }
    return 0.0f;
}

float SpecialTileView::UnFill() {
    KillAnimations(true);
    if (spriteTransform2 != nullptr)
        Tween::RotateTo(*spriteTransform2, 0.0f, AnimationConstants::SPECIAL_UNFILL_DURATION, true)
            .SetEase(Ease::OutBack);
    // Goes back to the same scale and alpha that Initialize gave the open target, so an undone
    // destination looks like an untouched one.
    if (isDestination && spriteTransform2 != nullptr && spriteRenderer2 != nullptr) {
        Tween::ScaleTo(*spriteTransform2, OPEN_TARGET_SCALE, AnimationConstants::SPECIAL_UNFILL_DURATION);
        Tween::FadeTo(*spriteRenderer2, OPEN_TARGET_ALPHA, AnimationConstants::SPECIAL_UNFILL_DURATION);
    }
    PlaySound(GameplaySound::SingleUndo);
    return 0.0f;
}

float SpecialTileView::AnimateWin(Point2D direction) {
    FlashConnection(direction);
    WinPulse(1.75f, Ease::OutSine);
    // Only the fill drawing flashes; `spriteRenderer1` keeps its colour during this win.
    FlashDrawing(spriteRenderer2, previousColor2, Ease::OutSine);
    const float ring =
        AnimationConstants::TILE_WIN_DURATION_ENERGIZE + AnimationConstants::TILE_WIN_DURATION_DEENERGIZE;
    if (effectRenderer != nullptr) {
        // A ring from the last fill may still be running. It is stopped without completing, as
        // colour and scale are set afresh right after; the new ring then spans both halves of the
        // flash.
        Tween::Kill(effectRenderer, false);
        effectRenderer->SetColor(foregroundColor);
        Tween::FadeTo(*effectRenderer, 0.0f, ring).SetEase(Ease::OutSine);
    }
    if (effectTransform != nullptr) {
        Tween::Kill(effectTransform, false);
        effectTransform->SetLocalScale(0.45f);
        Tween::ScaleTo(*effectTransform, 2.5f, ring).SetEase(Ease::OutSine);
    }
    return AnimationConstants::TILE_WIN_REPORTED_DURATION;
}

// --- star ---

float StarTileView::Contrast(Color a, Color b) {
    // Undoes the sRGB curve, since luminance has to be summed from linear light. The short
    // straight piece covers the darkest values.
    const auto linear = [](float c) { return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f); };
    const auto luminance = [&](Color c) {
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float la = luminance(a), lb = luminance(b);
    // Taking the larger value on top makes the argument order irrelevant. Equal colours give 1,
    // black against white gives 1.05 / 0.05 = 21, and the added 0.05 keeps the divisor above zero.
    // Alpha plays no part.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Color StarTileView::WellOver(Color background) {
    // Uses the well's alpha as the blend share, which matches drawing it over an opaque
    // background: a channel of 0.5 becomes 0.3.
    return Color::Lerp(background, Color(WELL.r, WELL.g, WELL.b), WELL.a).WithAlpha(1.0f);
}

Color StarTileView::OutlineColor(Color foreground, Color background) {
    const Color well = WellOver(background);
    // Heads for whichever extreme contrasts more with the well; a tie goes to white.
    const Color toward =
        Contrast(Color::White(), well) >= Contrast(Color::Black(), well) ? Color::White() : Color::Black();
    // Step 0 is the foreground itself, so a colour that already stands out is kept. Each step
    // moves 5% further. On a black background a grey of 0.3 has a ratio of about 2.5; step 2 makes
    // it 0.37 with about 3.26, which passes.
    for (int step = 0; step <= 20; ++step) {
        const Color candidate = Color::Lerp(foreground, toward, static_cast<float>(step) / 20.0f).WithAlpha(1.0f);
        if (Contrast(candidate, well) >= MIN_OUTLINE_CONTRAST)
            return candidate;
    }
    // The ratios against white and black multiply to 21, so the better one is at least about 4.58
    // and step 20 passes the present limit of 3.2. This return would matter only if the limit were
    // raised above that.
    return toward;
}

void StarTileView::Initialize(std::int32_t id, Color foregroundColor, Color background) {
    // The drawings swap roles here: `spriteRenderer2` is the outline of the empty star and
    // `spriteRenderer1` the star that fills it. The base Initialize would clear the outline, so it
    // is not used.
    this->id = id;
    this->foregroundColor = foregroundColor;
    // Kept in a member because Fill fades the outline away and UnFill has to restore the full
    // colour.
    outlineColor = OutlineColor(foregroundColor, background);
    if (spriteRenderer2 != nullptr)
        spriteRenderer2->SetColor(outlineColor);
}

// Adds the two keys that only star cells animate. Without them, a fill soon after an unfill would
// leave old and new tweens competing for the same drawings.
void StarTileView::KillAnimations(bool complete) {
    TileView::KillAnimations(complete);
    for (const void* key : {static_cast<const void*>(spriteTransform1), static_cast<const void*>(spriteRenderer3)})
        if (key != nullptr)
            Tween::Kill(key, complete);
}

float StarTileView::Fill(Color color, bool animation) {
    KillAnimations(true);
    const float d = animation ? AnimationConstants::FILL_DURATION : 0.0f;
    if (spriteRenderer2 != nullptr)
        Tween::FadeTo(*spriteRenderer2, 0.0f, d);
    // Sets the colour at once, which also brings back the alpha that UnFill faded to zero; the
    // zero scale below hides the jump.
    if (spriteRenderer1 != nullptr)
        spriteRenderer1->SetColor(color);
    if (spriteTransform1 != nullptr) {
        spriteTransform1->SetLocalScale(0.0f);
        Tween::ScaleTo(*spriteTransform1, 1.0f, d).SetEase(Ease::OutBack);
    }
    RingBurst(1.0f, 2.0f, 1.75f * d);
    if (spriteRenderer3 != nullptr)
        Tween::ColorTo(*spriteRenderer3, color.WithAlpha(0.25f), d);
    if (animation)
        PlaySound(GameplaySound::Star);
    return 0.0f;
}

float StarTileView::UnFill() {
    KillAnimations(true);
    // The outline is opaque again immediately and appears by growing from zero, while the star
    // fades out at full size.
    if (spriteRenderer2 != nullptr)
        spriteRenderer2->SetColor(outlineColor);
    if (spriteTransform2 != nullptr) {
        spriteTransform2->SetLocalScale(0.0f);
        Tween::ScaleTo(*spriteTransform2, 1.0f, 0.15f).SetEase(Ease::OutBack);
    }
    if (spriteRenderer1 != nullptr)
        Tween::FadeTo(*spriteRenderer1, 0.0f, 0.15f);
    if (spriteRenderer3 != nullptr)
        Tween::FadeTo(*spriteRenderer3, 0.0f, AnimationConstants::UNFILL_DURATION);
    PlaySound(GameplaySound::SingleUndo);
    return 0.0f;
}

float StarTileView::AnimateWin(Point2D direction) {
    FlashConnection(direction);
    WinPulse(1.45f, Ease::InCubic);
    // Only the star flashes, as the outline has been faded out by the fill.
    FlashDrawing(spriteRenderer1, previousColor1, Ease::InCubic);
    return AnimationConstants::TILE_WIN_REPORTED_DURATION;
}

// --- teleport ---

void TeleportTileView::Initialize(std::int32_t id, Color foregroundColor) {
    TileView::Initialize(id, foregroundColor);
    if (portalRenderer != nullptr)
        portalRenderer->SetColor(AwayFromExtreme(foregroundColor, 0.3f).WithAlpha(1.0f));
    // The rings begin transparent because each portal loop opens with a fade-in.
    for (Loom::SpriteRenderer* ring : {effectRenderer2, effectRenderer3})
        if (ring != nullptr)
            ring->SetColor(foregroundColor.WithAlpha(0.0f));
    // The delayed start of the other ring targets this view too, so destroying the cell within the
    // first second cancels it.
    StartPortal(effectRenderer3, effectTransform3);
    // The second ring starts a second later, so that the two alternate.
    Loom::Sequence::Create()
        .AppendInterval(1.0f)
        .AppendCallback([this] { StartPortal(effectRenderer2, effectTransform2); })
        .SetTarget(this, &GameObject());
}

// Shrinks and turns a ring in an endless loop. The fade-out takes the last 0.1 seconds, so the
// ring is invisible when the restart throws its scale and angle back. The cycle has to be longer
// than 0.25 + 0.1 = 0.35 seconds, or the two fades would overlap.
void TeleportTileView::StartPortal(Loom::SpriteRenderer* ring, Loom::Transform* ringTransform) {
    if (ring == nullptr || ringTransform == nullptr)
        return;
    const float cycle = AnimationConstants::TELEPORT_CTA_DURATION;
    Loom::Sequence::Create()
        .Insert(0.0f, Tween::FadeTo(*ring, 1.0f, 0.25f))
        .Insert(0.0f, Tween::ScaleTo(*ringTransform, 0.0f, cycle))
        .Insert(0.0f, Tween::RotateTo(*ringTransform, -90.0f, cycle))
        .Insert(cycle - 0.1f, Tween::FadeTo(*ring, 0.0f, 0.1f))
        .SetLoops(-1, Loom::LoopType::Restart)
        .SetTarget(this, &GameObject());
}

void TeleportTileView::OnDestroy() {
    // The portal loops are keyed to the view itself and not to a drawing. KillAnimations therefore
    // leaves them running through fills, and they have to be stopped here before the object they
    // refer to goes away.
    Tween::Kill(this, false);
    TileView::OnDestroy();
}

float TeleportTileView::Fill(Color color, bool animation) {
    KillAnimations(true);
    StandardFill(color, animation ? AnimationConstants::FILL_DURATION : 0.0f, 0.45f, 1.5f, true);
    // Only the hue is replaced. The alpha belongs to the running loop, and overwriting it would
    // make the ring blink.
    for (Loom::SpriteRenderer* ring : {effectRenderer2, effectRenderer3})
        if (ring != nullptr)
            ring->SetColor(color.WithAlpha(ring->GetColor().a));
    if (animation)
        PlaySound(GameplaySound::Teleport);
    return 0.0f;
}

float TeleportTileView::UnFill() {
    KillAnimations(true);
    ShrinkFill();
    if (spriteRenderer1 != nullptr)
        Tween::ColorTo(*spriteRenderer1, foregroundColor, AnimationConstants::UNFILL_DURATION).SetEase(Ease::OutBack);
    for (Loom::SpriteRenderer* ring : {effectRenderer2, effectRenderer3})
        if (ring != nullptr)
            ring->SetColor(foregroundColor.WithAlpha(ring->GetColor().a));
    // Undoing a teleport plays the teleport sound again, unlike the other kinds, which use the
    // undo sound.
    PlaySound(GameplaySound::Teleport);
    return 0.0f;
}

// --- two layers ---

void MultilayerTileView::Initialize(std::int32_t id, Color foregroundColor) {
    // Both layers start in the foreground colour. The base Initialize would hide
    // `spriteRenderer2`, which is a visible layer here.
    this->id = id;
    this->foregroundColor = foregroundColor;
    for (Loom::SpriteRenderer* layer : {spriteRenderer1, spriteRenderer2})
        if (layer != nullptr)
            layer->SetColor(foregroundColor);
    // Lies 45% of the way to black, so a channel of 0.8 becomes 0.44.
    const Color shade = Color::Lerp(foregroundColor, Color::Black(), 0.45f).WithAlpha(1.0f);
    for (Loom::SpriteRenderer* drawing : {backdropRenderer, gapRenderer})
        if (drawing != nullptr)
            drawing->SetColor(shade);
}

// Stops one layer and the ring that both share, so filling one strip does not cut short the colour
// change of the other.
void MultilayerTileView::KillAnimations(bool layer2, bool complete) {
    for (const void* key : {static_cast<const void*>(Layer(layer2)), static_cast<const void*>(effectRenderer),
                            static_cast<const void*>(effectTransform)})
        if (key != nullptr)
            Tween::Kill(key, complete);
}

float MultilayerTileView::Fill(Color color, bool layer2, bool animation) {
    KillAnimations(layer2, true);
    if (animation)
        PlaySound(GameplaySound::Move);
    const float d = animation ? AnimationConstants::FILL_DURATION : 0.0f;
    // A layer only changes colour; nothing grows and no base is tinted, as the other drawing is a
    // layer of its own.
    if (Loom::SpriteRenderer* layer = Layer(layer2))
        Tween::ColorTo(*layer, color, d);
    RingBurst(0.75f, 1.85f, 1.75f * d);
    return 0.0f;
}

float MultilayerTileView::UnFill(bool layer2) {
    KillAnimations(layer2, true);
    if (Loom::SpriteRenderer* layer = Layer(layer2))
        Tween::ColorTo(*layer, foregroundColor, AnimationConstants::UNFILL_DURATION);
    PlaySound(GameplaySound::SingleUndo);
    return 0.0f;
}

float MultilayerTileView::AnimateWin(Point2D direction, bool layer2) {
    FlashConnection(direction);
    WinPulse(1.35f, Ease::InCubic);
    // The saved colour goes with the drawing: the second layer is `spriteRenderer1` and uses
    // `previousColor1`. Separate slots keep the two layers from overwriting each other's colour.
    FlashDrawing(Layer(layer2), layer2 ? previousColor1 : previousColor2, Ease::InCubic);
    return AnimationConstants::TILE_WIN_REPORTED_DURATION;
}

// --- forced colour ---

void ForcedColorTileView::Initialize(std::int32_t id, Color dedicatedColor, Color foregroundColor) {
    // Has to come first, because it paints the base in the foreground colour, which the dedicated
    // colour then replaces.
    TileView::Initialize(id, foregroundColor);
    if (spriteRenderer1 != nullptr)
        spriteRenderer1->SetColor(dedicatedColor);
}

float ForcedColorTileView::Fill(Color color, bool animation) {
    KillAnimations(true);
    // Passing false leaves the base untinted, so UnFill has no base colour to restore.
    StandardFill(color, animation ? AnimationConstants::FILL_DURATION : 0.0f, 0.45f, 1.5f, false);
    if (animation)
        PlaySound(GameplaySound::Move);
    return 0.0f;
}

float ForcedColorTileView::UnFill() {
    KillAnimations(true);
    ShrinkFill();
    PlaySound(GameplaySound::SingleUndo);
    return 0.0f;
}

// --- warp ---

void WarpTileView::Initialize(std::int32_t id, Color foregroundColor, Point2D direction) {
    TileView::Initialize(id, foregroundColor);
    warpDirection = direction;
    // Both arrows sit near the edge the tip leaves by, pointing off the board.
    for (auto [drawing, color] :
         {std::pair{markerShadowRenderer, MARKER_SHADOW_COLOR}, {markerRenderer, MARKER_COLOR}}) {
        if (drawing == nullptr)
            continue;
        drawing->SetColor(color);
        Loom::Transform& marker = drawing->GameObject().GetTransform();
        marker.SetLocalRotation(direction.ToDegrees());
        // The direction serves as the offset too: (1, 0) puts the marker 0.3 to the right of its
        // parent's origin.
        marker.SetLocalPosition({direction.x * 0.3f, direction.y * 0.3f, 0.0f});
    }
}

// --- empty cell ---

void EmptyTileView::Shake(Loomkit::Utils::Math::Point2D direction) {
    if (rootTransform == nullptr)
        return;
    shake.Kill(true);
    // No renderer is passed, so a hole shakes without a drawing to flash.
    shake = CellAttention::Shake(*rootTransform, direction, nullptr, Color::Clear());
}

void EmptyTileView::Initialize(Color background, Color foreground, Loomkit::Utils::Math::Point2D cell) {
    position = cell;
    if (spriteRenderer != nullptr)
        spriteRenderer->SetColor(WellColor(background));
    for (Loom::SpriteRenderer* bar : {markRenderer, markRenderer2})
        if (bar != nullptr)
            bar->SetColor(MarkColor(foreground, background));
}

Color EmptyTileView::WellColor(Color background) {
    // A background channel of 0.4 becomes 0.22; the result is opaque whatever alpha the background
    // has.
    return Color::Lerp(background, Color::Black(), 0.45f).WithAlpha(1.0f);
}

Color EmptyTileView::MarkColor(Color foreground, Color background) {
    const Color well = WellColor(background);
    const Color lighter = Color::Lerp(foreground, Color::White(), 0.3f).WithAlpha(1.0f);
    const Color darker = Color::Lerp(foreground, Color::Black(), 0.3f).WithAlpha(1.0f);
    // Takes the better of two fixed variants and does not enforce a minimum contrast, so the cross
    // may stay faint. A grey foreground of 0.5 gives 0.65 or 0.35: over a black well the lighter
    // wins, over the 0.55 well of a white background the darker. A tie goes to the lighter.
    return StarTileView::Contrast(lighter, well) >= StarTileView::Contrast(darker, well) ? lighter : darker;
}

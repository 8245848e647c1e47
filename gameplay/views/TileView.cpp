/*
 * Draws and animates a plain board cell and forwards its pointer and swipe input as callbacks
 * tagged with the cell's id. Awake hooks up the input, Initialize sets the idle colours, and Fill
 * and UnFill switch between idle and filled, completing older tweens first so that they start from
 * settled values. Tweens are found by the renderer or transform they change, while the pulse and
 * the shake are held through handles. The smaller helpers are pieces that derived cells combine in
 * their own way.
 */
#include "gameplay/views/TileView.h"

#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "gameplay/AnimationConstants.h"
#include "gameplay/input/Collider2DCallbacksHandler.h"
#include "gameplay/input/TipSwipeController.h"
#include "gameplay/views/CellAttention.h"
#include "gameplay/views/ConnectionView.h"

#include <algorithm>

using Loom::Color;
using Loom::Ease;
using Loom::Tween;

TileView::~TileView() = default;

// Handlers assigned beforehand are kept; otherwise they are looked up on the same object, and
// without one the cell sends no such events. The lambdas read `id` when the event fires, so
// connecting before Initialize has set the id is fine.
void TileView::Awake() {
    if (callbacksHandler == nullptr)
        callbacksHandler = GetComponent<Loomkit::Utils::Physics::Collider2DCallbacksHandler>();
    if (callbacksHandler != nullptr)
        KeepConnection(
            callbacksHandler->PointerDown.Add([this](const Loom::PointerEventData&) { Clicked.Dispatch(id); }));
    if (swipeController == nullptr)
        swipeController = GetComponent<TipSwipeController>();
    if (swipeController != nullptr) {
        KeepConnection(swipeController->OnSwipeStart.Add([this] { SwipeStart.Dispatch(id); }));
        KeepConnection(
            swipeController->OnSwipe.Add([this](Loom::Vector2 position) { Swipe.Dispatch(id, position); }));
        KeepConnection(
            swipeController->OnSwipeEnded.Add([this](Loom::Vector2 position) { SwipeEnded.Dispatch(id, position); }));
    }
}

// Passing false stops the tweens where they are. The call is virtual, so a kind with extra tween
// keys stops those here too.
void TileView::OnDestroy() {
    KillAnimations(false);
}

void TileView::Initialize(std::int32_t id, Color foregroundColor) {
    this->id = id;
    this->foregroundColor = foregroundColor;
    if (spriteRenderer1 != nullptr)
        spriteRenderer1->SetColor(foregroundColor);
    // The fill stays clear until Fill colours it; `foregroundColor` is kept because UnFill, the
    // ring and the win flash all use it again.
    if (spriteRenderer2 != nullptr)
        spriteRenderer2->SetColor(Color::Clear());
}

void TileView::PlaySound(GameplaySound sound) const {
    if (auto* feedback = GameplayFeedback::InstanceIfExists())
        feedback->PlaySound(sound);
}

void TileView::HapticTick() const {
    if (auto* feedback = GameplayFeedback::InstanceIfExists())
        feedback->HapticTick();
}

// `allGraphicsTransform` is not among the keys, so a win pulse running on it is not cut short by a
// fill or an unfill.
void TileView::KillAnimations(bool complete) {
    for (const void* key : {static_cast<const void*>(spriteRenderer1), static_cast<const void*>(spriteRenderer2),
                            static_cast<const void*>(spriteTransform2), static_cast<const void*>(effectRenderer),
                            static_cast<const void*>(effectTransform)})
        if (key != nullptr)
            Tween::Kill(key, complete);
}

void TileView::StandardFill(Color color, float d, float ringFrom, float ringTo, bool tintBase) {
    if (spriteRenderer2 != nullptr)
        spriteRenderer2->SetColor(color);
    if (spriteTransform2 != nullptr) {
        // Starting from zero makes the disc grow from nothing even when the last fill left it at
        // full size.
        spriteTransform2->SetLocalScale(0.0f);
        Tween::ScaleTo(*spriteTransform2, 1.0f, d).SetEase(Ease::OutBack);
    }
    // The ring outlasts the fill: with `d` = 0.4 it runs for 0.7 seconds.
    RingBurst(ringFrom, ringTo, 1.75f * d);
    if (tintBase && spriteRenderer1 != nullptr)
        Tween::ColorTo(*spriteRenderer1, color.WithAlpha(0.25f), d).SetEase(Ease::OutBack);
}

void TileView::RingBurst(float from, float to, float duration) {
    if (effectRenderer != nullptr) {
        // Setting the colour also restores the alpha that the previous burst faded to zero;
        // without it a second ring would be invisible.
        effectRenderer->SetColor(foregroundColor);
        Tween::FadeTo(*effectRenderer, 0.0f, duration).SetEase(Ease::OutSine);
    }
    if (effectTransform != nullptr) {
        effectTransform->SetLocalScale(from);
        Tween::ScaleTo(*effectTransform, to, duration).SetEase(Ease::OutSine);
    }
}

void TileView::ShrinkFill() {
    if (spriteTransform2 != nullptr) {
        spriteTransform2->SetLocalScale(1.0f);
        Tween::ScaleTo(*spriteTransform2, 0.0f, AnimationConstants::UNFILL_DURATION);
    }
}

float TileView::Fill(Color color, bool animation) {
    KillAnimations(true);
    // Without animation the same path runs with zero durations, so both cases end in the same
    // look.
    StandardFill(color, animation ? AnimationConstants::FILL_DURATION : 0.0f, 0.45f, 1.5f, true);
    if (animation)
        PlaySound(GameplaySound::Move);
    return 0.0f;
}

float TileView::UnFill() {
    KillAnimations(true);
    ShrinkFill();
    if (spriteRenderer1 != nullptr)
        Tween::ColorTo(*spriteRenderer1, foregroundColor, AnimationConstants::UNFILL_DURATION);
    PlaySound(GameplaySound::SingleUndo);
    return 0.0f;
}

ConnectionView* TileView::GetConnection(Point2D direction) const {
    // A strip that is fading out may still be listed, so it is passed over in favour of a live one
    // in the same direction.
    for (ConnectionView* connection : connectionViews)
        if (connection->direction == direction && connection->IsEnabled() && !connection->IsLeaving())
            return connection;
    return nullptr;
}

void TileView::AddConnection(ConnectionView* connectionView) {
    connectionViews.push_back(connectionView);
}

void TileView::RemoveConnection(ConnectionView* connectionView) {
    // Removes each entry equal to the pointer and does nothing if there is none; the strip itself
    // is not deleted.
    std::erase(connectionViews, connectionView);
}

Loom::Vector3 TileView::CentrePosition() const {
    // Without a root transform this falls back to the view's own position.
    return (rootTransform != nullptr ? *rootTransform : GetTransform()).GetPosition();
}

void TileView::Pulse() {
    if (allGraphicsTransform == nullptr)
        return;
    // Completing the old pulse first keeps repeated calls from starting at a half-grown size.
    attention.Kill(true);
    attention = CellAttention::Pulse(*allGraphicsTransform);
    RingBurst(0.45f, 1.6f, CellAttention::PULSE_DURATION);
}

void TileView::Shake(Point2D direction) {
    if (allGraphicsTransform == nullptr)
        return;
    shake.Kill(true);
    // The flash colour lies 60% of the way to white, so a foreground channel of 0.5 becomes 0.8.
    shake = CellAttention::Shake(*allGraphicsTransform, direction, spriteRenderer1,
                                 Color::Lerp(foregroundColor, Color::White(), 0.6f));
}

void TileView::FlashConnection(Point2D direction) const {
    if (ConnectionView* connection = GetConnection(direction))
        connection->AnimateWin();
}

void TileView::WinPulse(float scale, Ease ease) {
    if (allGraphicsTransform == nullptr)
        return;
    Tween::Kill(allGraphicsTransform, false);
    // Both tweens change the same scale, so the return is delayed by exactly the length of the
    // growth and they do not overlap.
    Tween::ScaleTo(*allGraphicsTransform, scale, AnimationConstants::TILE_WIN_DURATION_ENERGIZE).SetEase(ease);
    Tween::ScaleTo(*allGraphicsTransform, 1.0f, AnimationConstants::TILE_WIN_DURATION_DEENERGIZE)
        .SetDelay(AnimationConstants::TILE_WIN_DURATION_ENERGIZE);
}

void TileView::FlashDrawing(Loom::SpriteRenderer* drawing, Color& saved, Ease ease) {
    if (drawing == nullptr)
        return;
    // Must be read before the first tween starts, since the second one brings the drawing back to
    // this colour.
    saved = drawing->GetColor();
    Tween::ColorTo(*drawing, foregroundColor, AnimationConstants::TILE_WIN_DURATION_ENERGIZE).SetEase(ease);
    Tween::ColorTo(*drawing, saved, AnimationConstants::TILE_WIN_DURATION_DEENERGIZE)
        .SetDelay(AnimationConstants::TILE_WIN_DURATION_ENERGIZE);
}

float TileView::AnimateWin(Point2D direction) {
    FlashConnection(direction);
    WinPulse(1.45f, Ease::InCubic);
    FlashDrawing(spriteRenderer1, previousColor1, Ease::InCubic);
    FlashDrawing(spriteRenderer2, previousColor2, Ease::InCubic);
    return AnimationConstants::TILE_WIN_REPORTED_DURATION;
}

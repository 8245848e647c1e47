/*
 * Turns handle calls into checked changes on pooled cores. Plain tweens and new sequences come
 * from the shared manager; tweens and callbacks added to a sequence go through Place or
 * PlaceCallback, which run their checks before they store anything. A sequence can be filled only
 * until it first plays.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

#include <stdexcept>

namespace Loom {

namespace TweenDetail {

void ThrowEnded() {
    throw std::logic_error("Tween: the tween has ended or was killed");
}

void CheckTimingChange(const TweenCore& core) {
    // The parent worked out this tween's start and its own length from the delay and full duration
    // at placement, so a later change would leave both stale.
    if (core.parent != nullptr)
        throw std::logic_error("Tween: a tween inside a sequence cannot change its timing");
    if (core.Started())
        throw std::logic_error("Tween: cannot change the timing of a tween that has started");
}

// Completing can run callbacks and is postponed while the core is rendering. The other path only
// marks the core dead: no callback runs and the values stay where they are.
void Kill(TweenCore& core, bool complete) {
    if (complete)
        core.Complete();
    else
        core.MarkDead();
}

} // namespace TweenDetail

Tween& Tween::SetEase(Ease ease, float overshoot) {
    TweenDetail::TweenCore& core = Live();
    if (core.IsSequence())
        throw std::logic_error("Sequence: a sequence plays linearly; ease the tweens inside it");
    core.ease = ease;
    core.overshoot = overshoot;
    return *this;
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return TweenManager::Shared().To(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration) {
    return TweenManager::Shared().To(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration) {
    return TweenManager::Shared().To(std::move(getter), std::move(setter), end, duration);
}
Tween Tween::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return TweenManager::Shared().To(std::move(getter), std::move(setter), end, duration);
}

Tween Tween::DelayedCall(float seconds, std::function<void()> callback) {
    return TweenManager::Shared().DelayedCall(seconds, std::move(callback));
}

int Tween::Kill(const void* target, bool complete) {
    return TweenManager::Shared().Kill(target, complete);
}

Sequence Sequence::Create() {
    return TweenManager::Shared().CreateSequence();
}

// The downcast requires that a Sequence handle refers to a SequenceCore.
TweenDetail::SequenceCore& Sequence::Building() {
    TweenDetail::TweenCore& core = Live();
    if (core.Started())
        throw std::logic_error("Sequence: cannot add to a sequence that has started");
    return static_cast<TweenDetail::SequenceCore&>(core);
}

Sequence& Sequence::Place(double start, Tween tween) {
    TweenDetail::SequenceCore& sequence = Building();
    // The negated comparison also rejects NaN, which would break the sorted item order.
    if (!(start >= 0.0))
        throw std::invalid_argument("Sequence: time must not be negative");
    TweenDetail::TweenCore& child = tween.Live();
    if (child.manager != sequence.manager)
        throw std::logic_error("Sequence: the tween belongs to another manager");
    if (child.parent != nullptr || child.Started())
        throw std::logic_error("Sequence: the tween is already playing or inside a sequence");
    // Walks up the parents because a loop can be indirect: with A already inside B, adding B to A
    // finds B as A's parent and throws.
    for (const TweenDetail::TweenCore* at = &sequence; at != nullptr; at = at->parent)
        if (at == &child)
            throw std::logic_error("Sequence: a sequence cannot contain itself");
    if (child.FullDuration() < 0.0)
        throw std::invalid_argument("Sequence: a tween that loops forever cannot be nested");
    child.parent = &sequence;
    // The slot start is kept without the delay. A 1 s tween with a 0.5 s delay appended at 2 plays
    // from 2.5 and moves the end to 3.5, yet a following Join is placed at 2.
    sequence.lastStart = start;
    sequence.Add({start + child.delay, &child, {}});
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    return Place(Building().End(), tween);
}

Sequence& Sequence::Join(Tween tween) {
    return Place(Building().lastStart, tween);
}

Sequence& Sequence::Insert(float time, Tween tween) {
    return Place(time, tween);
}

Sequence& Sequence::AppendInterval(float seconds) {
    TweenDetail::SequenceCore& sequence = Building();
    if (!(seconds >= 0.0f))
        throw std::invalid_argument("Sequence: interval must not be negative");
    // An item with neither tween nor callback only lengthens the sequence. The last start is left
    // alone, so a Join after an interval still lines up with the item before it.
    sequence.Add({sequence.End() + seconds, nullptr, {}});
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return PlaceCallback(Building().End(), std::move(callback));
}

Sequence& Sequence::InsertCallback(float time, std::function<void()> callback) {
    return PlaceCallback(time, std::move(callback));
}

Sequence& Sequence::PlaceCallback(double time, std::function<void()> callback) {
    TweenDetail::SequenceCore& sequence = Building();
    if (!(time >= 0.0))
        throw std::invalid_argument("Sequence: time must not be negative");
    if (!callback)
        throw std::invalid_argument("Sequence: empty callback");
    // A callback counts as the last item, so a following Join starts at its time.
    sequence.lastStart = time;
    sequence.Add({time, nullptr, std::move(callback)});
    return *this;
}

// Copies the generation along with the core, so both handles become inactive together.
Sequence::operator Tween() const {
    Tween tween;
    tween.core = core;
    tween.generation = generation;
    return tween;
}

} // namespace Loom

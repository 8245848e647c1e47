#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenCore.h"

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace Loom {

class SceneObject;
class Transform;
class TweenManager;
class Tween;
class Sequence;

namespace TweenDetail {

// The scene object a drawing component belongs to, so its tweens die with it; none for plain objects.
template <typename T> SceneObject* OwnerOf(T& object) {
    if constexpr (requires { object.GameObject(); }) {
        if constexpr (std::is_pointer_v<decltype(object.GameObject())>)
            return object.GameObject();
        else
            return &object.GameObject();
    } else {
        return nullptr;
    }
}

// Shared part of the two handle kinds. A handle is a weak reference: once its tween has ended (completed or
// killed) the handle reports inactive, `Kill` does nothing, and changing the tween throws std::logic_error.
template <typename Self> class TweenHandle {
public:
    TweenHandle() = default;

    // True while the tween is playing or waiting (paused included); false once it has completed or was killed.
    bool IsActive() const { return core && core->generation == generation && core->state == TweenCore::State::Live; }
    explicit operator bool() const { return IsActive(); }

    Self& SetDelay(float seconds);
    // `count` -1 loops forever.
    Self& SetLoops(int count, LoopType type = LoopType::Restart);
    // Key used by kill-by-target; `owner` kills the tween when that scene object is destroyed.
    Self& SetTarget(const void* key, SceneObject* owner = nullptr);
    // Advance with real time instead of game time.
    Self& SetUnscaledTime(bool unscaled = true);
    Self& OnComplete(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);

    void Pause() { Live().paused = true; }
    void Play() { Live().paused = false; }
    bool IsPlaying() const { return IsActive() && !core->paused; }

    // Ends the tween; with `complete` it first jumps to its end and runs its on-complete.
    // A handle that is no longer active is ignored.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Seconds of one loop.
    float Duration() const { return Live().Duration(); }
    bool operator==(const TweenHandle& other) const { return core == other.core && generation == other.generation; }

protected:
    friend class Loom::TweenManager;
    friend class Loom::Sequence;
    TweenHandle(TweenCore* core) : core(core), generation(core->generation) {}

    TweenCore& Live() const;
    Self& Me() { return static_cast<Self&>(*this); }

    TweenCore* core = nullptr;
    std::uint32_t generation = 0;
};

} // namespace TweenDetail

// A single tween of a value, or any tween (a sequence converts to it).
class Tween : public TweenDetail::TweenHandle<Tween> {
public:
    Tween() = default;

    Tween& SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT);

    // Tweens read through the getter when they start, and written through the setter every frame,
    // on the shared manager. Pass the target key (and owner) with SetTarget.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    static Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    static Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);

    // Transform tweens; the transform is the target key and its scene object the owner.
    static Tween MoveTo(Transform& transform, Vector3 end, float duration);
    static Tween LocalMoveTo(Transform& transform, Vector3 end, float duration);
    static Tween ScaleTo(Transform& transform, float end, float duration);
    // Local rotation in degrees; `shortestWay` turns at most 180 degrees whatever the numbers say.
    static Tween RotateTo(Transform& transform, float endDegrees, float duration, bool shortestWay = false);
    // A punch of the uniform local scale (TweenManager::Punch): it swings about the scale it starts
    // from and ends exactly there.
    static Tween PunchScale(Transform& transform, float amount, float duration, int oscillations = 10,
                            float elasticity = 1.0f);

    // Tweens of any drawing with GetColor/SetColor (or GetSize/SetSize); the drawing is the target key.
    template <typename T> static Tween ColorTo(T& drawing, Color end, float duration) {
        return To([&drawing] { return drawing.GetColor(); }, [&drawing](Color c) { drawing.SetColor(c); }, end,
                  duration)
            .SetTarget(&drawing, TweenDetail::OwnerOf(drawing));
    }
    template <typename T> static Tween FadeTo(T& drawing, float alpha, float duration) {
        return To([&drawing] { return drawing.GetColor().a; },
                  [&drawing](float a) { drawing.SetColor(drawing.GetColor().WithAlpha(a)); }, alpha, duration)
            .SetTarget(&drawing, TweenDetail::OwnerOf(drawing));
    }
    template <typename T> static Tween SizeTo(T& drawing, Vector2 end, float duration) {
        return To([&drawing] { return drawing.GetSize(); }, [&drawing](Vector2 s) { drawing.SetSize(s); }, end,
                  duration)
            .SetTarget(&drawing, TweenDetail::OwnerOf(drawing));
    }

    // Calls `callback` after `seconds` of game time (a sequence holding only that call); kill it to cancel.
    static Tween DelayedCall(float seconds, std::function<void()> callback);

    // Kills every tween of the shared manager with this target key (nested ones included); returns how many.
    static int Kill(const void* target, bool complete = false);
    using TweenHandle::Kill;

private:
    friend class TweenManager;
    friend class Sequence;
    using TweenHandle::TweenHandle;
};

// A timeline of tweens and callbacks. Build it before it starts playing (it starts with the next manager
// update); nested tweens take their timing from it and a tween's delay shifts it within the sequence.
class Sequence : public TweenDetail::TweenHandle<Sequence> {
public:
    Sequence() = default;

    // A new empty sequence on the shared manager.
    static Sequence Create();

    // Places `tween` after everything already in the sequence.
    Sequence& Append(Tween tween);
    // Places `tween` to start with the item appended last (at the sequence's start when empty).
    Sequence& Join(Tween tween);
    // Places `tween` at `time` seconds from the sequence's start.
    Sequence& Insert(float time, Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float time, std::function<void()> callback);

    operator Tween() const;

private:
    friend class TweenManager;
    using TweenHandle::TweenHandle;
    TweenDetail::SequenceCore& Building();
    Sequence& Place(double start, Tween tween);
    Sequence& PlaceCallback(double time, std::function<void()> callback);
};

namespace TweenDetail {

// Out of line so that the handle templates need no manager internals.
[[noreturn]] void ThrowEnded();
void CheckTimingChange(const TweenCore& core);
void Kill(TweenCore& core, bool complete);

template <typename Self> TweenCore& TweenHandle<Self>::Live() const {
    if (!IsActive())
        ThrowEnded();
    return *core;
}

template <typename Self> Self& TweenHandle<Self>::SetDelay(float seconds) {
    TweenCore& live = Live();
    CheckTimingChange(live);
    if (!(seconds >= 0.0f))
        throw std::invalid_argument("Tween: delay must not be negative");
    live.delay = seconds;
    return Me();
}

template <typename Self> Self& TweenHandle<Self>::SetLoops(int count, LoopType type) {
    TweenCore& live = Live();
    CheckTimingChange(live);
    if (count == 0 || count < -1)
        throw std::invalid_argument("Tween: loops must be -1 (forever) or at least 1");
    live.loops = count;
    live.loopType = type;
    return Me();
}

template <typename Self> Self& TweenHandle<Self>::SetTarget(const void* key, SceneObject* owner) {
    TweenCore& live = Live();
    live.target = key;
    live.owner = owner;
    return Me();
}

template <typename Self> Self& TweenHandle<Self>::SetUnscaledTime(bool unscaled) {
    Live().unscaledTime = unscaled;
    return Me();
}

template <typename Self> Self& TweenHandle<Self>::OnComplete(std::function<void()> callback) {
    Live().onComplete = std::move(callback);
    return Me();
}

template <typename Self> Self& TweenHandle<Self>::OnUpdate(std::function<void()> callback) {
    Live().onUpdate = std::move(callback);
    return Me();
}

template <typename Self> void TweenHandle<Self>::Kill(bool complete) {
    if (IsActive())
        TweenDetail::Kill(*core, complete);
}

} // namespace TweenDetail
} // namespace Loom

#pragma once

#include "engine/app/FrameLoop.h"
#include "engine/base/CallbackList.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace Loom {

class SceneObject;

// Owns and advances tweens and sequences. Tweens owned by a scene object are killed (not completed)
// when that object is destroyed, before its components go. Tween objects are pooled: after warm-up (or SetCapacity)
// creating, playing and ending tweens allocates nothing beyond what their callbacks capture. Tweens may be created and
// killed from inside tween callbacks; a tween created during an update first advances in the next one. The manager must
// outlive the handles it gave out.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The manager the static Tween and Sequence helpers use; it advances in the main frame loop.
    static TweenManager& Shared();

    // Advances this manager in the loop's Tweens phase by the loop's frame delta (the game has no time
    // scale, so unscaled tweens advance by the same delta). Attaching to another loop moves it there.
    void AttachTo(FrameLoop& loop);
    void Detach();

    // Makes room for this many tweens and sequences so that playing them later does not allocate.
    void SetCapacity(int tweens, int sequences);
    int TweenCapacity() const { return static_cast<int>(tweeners.size()); }
    int SequenceCapacity() const { return static_cast<int>(sequences.size()); }

    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end, float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end, float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Degrees; `shortestWay` turns at most 180 degrees from wherever the value is when the tween starts.
    Tween ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees, float duration,
                  bool shortestWay);
    // A damped oscillation about the value the tween starts from: `oscillations` full swings of
    // up to `amount`, shrinking to nothing, back exactly at the start value at the end. Linear in
    // time unless eased. `oscillations` must be 1 or more, `elasticity` (how far the swings below
    // the start go, as a share) between 0 and 1.
    Tween Punch(std::function<float()> getter, std::function<void(float)> setter, float amount, float duration,
                int oscillations, float elasticity);
    Sequence CreateSequence();
    // Calls `callback` after `seconds` (a sequence holding only that call); kill it to cancel.
    Tween DelayedCall(float seconds, std::function<void()> callback);

    // Advances every playing tween: game-time tweens by `deltaTime`, unscaled ones by `unscaledDeltaTime`.
    void Update(float deltaTime, float unscaledDeltaTime);
    void Update(float deltaTime) { Update(deltaTime, deltaTime); }

    // Kills every tween with this target key, nested ones included; returns how many.
    int Kill(const void* target, bool complete = false);
    // Kills, without completing, every tween owned by this scene object (it is being destroyed).
    int KillOwnedBy(const SceneObject* owner);
    int KillAll(bool complete = false);

    bool IsTweening(const void* target) const;
    // Top-level tweens and sequences still playing or waiting.
    int ActiveCount() const;

private:
    friend class Sequence;
    friend void TweenDetail::RunCallback(TweenManager* manager, const std::function<void()>& callback);

    template <typename T> Tween Create(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);
    TweenDetail::TweenerCore& AcquireTweener();
    TweenDetail::SequenceCore& AcquireSequence();
    void Activate(TweenDetail::TweenCore& core);
    void Recycle(TweenDetail::TweenCore& core);
    void Compact();
    // Kills every live tween `matches` accepts, looking inside sequences that it does not accept whole.
    template <typename Visit> int KillWhere(Visit matches, bool complete);

    std::vector<std::unique_ptr<TweenDetail::TweenerCore>> tweeners;
    std::vector<TweenDetail::TweenerCore*> freeTweeners;
    std::vector<std::unique_ptr<TweenDetail::SequenceCore>> sequences;
    std::vector<TweenDetail::SequenceCore*> freeSequences;
    std::vector<TweenDetail::TweenCore*> live; // top-level tweens in creation order
    bool updating = false;
    int callbackDepth = 0; // tween callbacks running now
    FrameLoop* attachedLoop = nullptr;
    SystemHandle system;
    Connection destroyedHook; // first member to go, before the tweens it kills
};

} // namespace Loom

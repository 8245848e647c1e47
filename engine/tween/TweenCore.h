#pragma once

#include "engine/base/Color.h"
#include "engine/base/Vector.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

namespace Loom {

class SceneObject;
class TweenManager;

// Restart jumps back to the start at each new loop; Yoyo plays every other loop backwards.
enum class LoopType { Restart, Yoyo };

namespace TweenDetail {

class SequenceCore;

// Runs a tween's callback; while one runs, the manager recycles no tween objects, so a callback may kill
// or start tweens (and destroy scene objects) without pulling the running tween from under itself.
void RunCallback(TweenManager* manager, const std::function<void()>& callback);

// Playback state shared by single tweens and sequences. Positions count seconds after the delay.
// Objects are pooled by the manager and reused; handles tell reuses apart by `generation`.
class TweenCore {
public:
    enum class State { Free, Live, Dead };

    virtual ~TweenCore() = default;
    virtual bool IsSequence() const = 0;

    // Seconds of one loop.
    virtual float Duration() const = 0;
    // Seconds of all loops; negative for endless loops.
    double FullDuration() const;

    // Top-level playback: advances by one frame's delta. Ends the tween (state Dead) when it finishes.
    void Advance(float deltaTime);
    // Nested playback: moves to a position chosen by the parent sequence.
    void MoveNested(double position, bool silent);
    // Jumps to the end (of the current loop when looping forever), runs on-complete and ends the tween.
    void Complete();
    // Ends the tween without touching its values.
    void MarkDead() { state = State::Dead; }

    // Called by the manager when the object goes back to the pool: drops callbacks and captured values.
    virtual void Reset();

    // Configuration.
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = DEFAULT_EASE;
    float overshoot = DEFAULT_OVERSHOOT;
    bool unscaledTime = false;
    bool paused = false;
    const void* target = nullptr;
    SceneObject* owner = nullptr;
    std::function<void()> onComplete;
    std::function<void()> onUpdate;

    // Bookkeeping.
    State state = State::Free;
    std::uint32_t generation = 0;
    SequenceCore* parent = nullptr;
    TweenManager* manager = nullptr;

    bool Started() const { return started; }
    double Position() const { return position; }

protected:
    // Captures start values the first time the tween plays.
    virtual void Startup() {}
    // Shows the tween moving from one position to another (both in [0, FullDuration]).
    virtual void Render(double from, double to, bool fresh, bool silent) = 0;

    // Loop index and time inside that loop for a position; the end of a loop belongs to that loop.
    void Split(double position, int& loop, double& local) const;
    // Time inside one pass as the viewer sees it (a Yoyo's odd loops run backwards).
    double Playhead(int loop, double local) const;

private:
    void MoveTo(double newPosition, bool silent);
    void EnsureStarted();

    double position = 0.0;
    double delayElapsed = 0.0;
    bool started = false;
    bool applied = false;
    bool busy = false;
    bool completeRequested = false;
};

// A tween of one value read and written through a getter/setter pair.
// The offset of a punch at progress t in [0, 1], as a share of its amount: `oscillations` full
// swings whose size falls linearly from 1 to 0, so it is exactly 0 at both ends. The swings below
// the start are scaled by `elasticity` (1 swings back as far, 0 never below the start).
float PunchCurve(float t, int oscillations, float elasticity);

class TweenerCore final : public TweenCore {
public:
    template <typename T> struct Accessor {
        std::function<T()> get;
        std::function<void(T)> set;
        T start{};
        T end{};
    };
    using Accessors =
        std::variant<std::monostate, Accessor<float>, Accessor<Vector2>, Accessor<Vector3>, Accessor<Color>>;

    bool IsSequence() const override { return false; }
    float Duration() const override { return duration; }
    void Reset() override;

    float duration = 0.0f;
    // For angles in degrees: turn the short way round (at most 180 degrees).
    bool shortestAngle = false;
    // A punch (a float tween with punchOscillations > 0) swings about its start value by up to
    // the accessor's `end` and comes back to the start (PunchCurve).
    int punchOscillations = 0;
    float punchElasticity = 1.0f;
    Accessors accessors;

protected:
    void Startup() override;
    void Render(double from, double to, bool fresh, bool silent) override;
};

// A timeline: tweens and callbacks placed at times, played together as one tween.
class SequenceCore final : public TweenCore {
public:
    struct Item {
        double start = 0.0;
        TweenCore* tween = nullptr;     // nested tween, or
        std::function<void()> callback; // a callback at `start`
    };

    bool IsSequence() const override { return true; }
    float Duration() const override { return static_cast<float>(length); }
    void Reset() override;

    // Places an item (stable: equal start times keep the order they were added in).
    void Add(Item item);
    double End() const { return length; }
    // Start of the item added last, where Join places the next one.
    double lastStart = 0.0;

    std::vector<Item> items;

protected:
    void Render(double from, double to, bool fresh, bool silent) override;

private:
    // Moves the nested items through one pass, from playhead `from` to `to`.
    void Sweep(double from, double to, bool includeStart, bool silent);

    double length = 0.0;
};

} // namespace TweenDetail
} // namespace Loom

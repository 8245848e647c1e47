/*
 * Turns elapsed time into a position, the position into a loop and a place within it, and that
 * into values for setters or moves of nested tweens. Advance drives a top-level tween, while a
 * parent's Sweep drives nested ones through MoveNested; both start the tween if needed and then
 * call MoveTo, which renders. A position counts seconds over all loops and leaves out the delay.
 * Callbacks may end a tween in mid-step, so the state is checked again before playback goes on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Loom::TweenDetail {
namespace {

// Frame deltas are floats: 18 frames of 1/60 s may sum to a hair under 0.3 s. A tween this close to its end
// has ended, so that it finishes in the frame the caller expects.
constexpr double END_TOLERANCE = 1e-5;

// A negative full means endless and leaves the position alone. With full 0.3, both 0.299995 and
// 0.35 give 0.3.
double SnapToEnd(double position, double full) {
    return full >= 0.0 && position >= full - END_TOLERANCE ? full : position;
}

// Result lies in [-180, 180]: 350 becomes -10 and -340 becomes 20. Exactly 180 and -180 stay as
// they are, so a half turn keeps its direction.
float WrapDegrees(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped > 180.0f)
        wrapped -= 360.0f;
    else if (wrapped < -180.0f)
        wrapped += 360.0f;
    return wrapped;
}

// The ends are returned as they are, so a finished tween holds exactly its end value (a + (b - a) * 1
// can be off in the last bit).
template <typename T> T Interpolate(const T& a, const T& b, float t) {
    if (t == 1.0f)
        return b;
    if (t == 0.0f)
        return a;
    if constexpr (std::is_same_v<T, float>)
        return a + (b - a) * t;
    else
        return T::Lerp(a, b, t);
}

} // namespace

// Returns -1 for endless loops, so callers must test for a negative value before treating it as an
// end. Three loops of 2 s give 6.
double TweenCore::FullDuration() const {
    const double length = Duration();
    if (length <= 0.0)
        return 0.0; // a zero-length tween plays once, whatever its loops
    return loops < 0 ? -1.0 : length * std::max(loops, 1);
}

// With a length of 2, position 3 is loop 1 at 1 s, and position 4 is still loop 1, at 2 s. A
// loop's end is therefore shown before the next loop begins.
void TweenCore::Split(double at, int& loop, double& local) const {
    const double length = Duration();
    const int lastLoop = loops < 0 ? -1 : std::max(loops, 1) - 1;
    if (length <= 0.0) {
        // Zero length lands in the last loop, whose parity tells a yoyo which end to finish on.
        loop = std::max(lastLoop, 0);
        local = 0.0;
        return;
    }
    loop = static_cast<int>(std::floor(at / length));
    if (loop > 0 && at <= loop * length)
        --loop; // exactly on a boundary: the end of the previous loop
    if (lastLoop >= 0 && loop > lastLoop)
        loop = lastLoop;
    local = std::clamp(at - loop * length, 0.0, length);
}

double TweenCore::Playhead(int loop, double local) const {
    return loopType == LoopType::Yoyo && loop % 2 == 1 ? Duration() - local : local;
}

// Start values are read at first playback and kept until Reset, so later loops and rewinds reuse
// them.
void TweenCore::EnsureStarted() {
    if (started)
        return;
    started = true;
    Startup();
}

// The guard clears busy even when a setter throws. onUpdate runs after that, so a Complete() from
// it acts at once instead of being deferred.
void TweenCore::MoveTo(double newPosition, bool silent) {
    const double oldPosition = position;
    const bool fresh = !applied;
    position = newPosition;
    applied = true;
    struct Busy {
        bool& flag;
        Busy(bool& flag) : flag(flag) { flag = true; }
        ~Busy() { flag = false; }
    };
    {
        Busy guard(busy);
        Render(oldPosition, newPosition, fresh, silent);
    }
    if (state == State::Live && !silent && onUpdate)
        RunCallback(manager, onUpdate);
}

void TweenCore::Advance(float deltaTime) {
    if (state != State::Live || parent != nullptr || paused)
        return;
    double step = deltaTime;
    if (delayElapsed < delay) {
        delayElapsed += step;
        if (delayElapsed < delay)
            return;
        // Only the time beyond the delay is played: with a delay of 0.5, 0.45 elapsed and a 0.1
        // step, playback gets about 0.05.
        step = delayElapsed - delay;
    }
    EnsureStarted();
    const double full = FullDuration();
    MoveTo(SnapToEnd(position + step, full), false);
    if (state != State::Live)
        return;
    if (completeRequested || (full >= 0.0 && position >= full)) {
        completeRequested = false;
        Complete();
    }
}

// Unlike Advance, this leaves the tween Live at its end, so the parent can rewind and replay it.
// Delay and pause are not looked at here.
void TweenCore::MoveNested(double at, bool silent) {
    if (state != State::Live)
        return;
    EnsureStarted();
    const double full = FullDuration();
    at = SnapToEnd(at, full);
    // The applied test lets a first move to position 0 still write its value.
    if (applied && at == position)
        return;
    const bool wasAtEnd = applied && position >= full;
    MoveTo(at, silent);
    if (state != State::Live)
        return;
    if (completeRequested) {
        completeRequested = false;
        Complete();
        return;
    }
    // Fires on arriving at the end, and again if the tween was moved back and arrives anew.
    if (!silent && !wasAtEnd && position >= full && onComplete)
        RunCallback(manager, onComplete);
}

void TweenCore::Complete() {
    if (state != State::Live)
        return;
    if (busy) {
        // Asked from inside its own playback (a callback): finish once that playback returns.
        completeRequested = true;
        return;
    }
    EnsureStarted();
    double end = FullDuration();
    if (end < 0.0) {
        // Looping forever: the end of the loop being played.
        int loop = 0;
        double local = 0.0;
        Split(position, loop, local);
        // With 2 s loops and position 5, loop 2 is playing and the end is 6.
        end = (loop + 1) * static_cast<double>(Duration());
    }
    if (!applied || position != end) {
        MoveTo(end, false);
        if (state != State::Live)
            return;
    }
    // Marked dead before the callback, so inside it handles already report inactive and another
    // Complete() does nothing.
    state = State::Dead;
    if (onComplete)
        RunCallback(manager, onComplete);
}

void TweenCore::Reset() {
    delay = 0.0f;
    loops = 1;
    loopType = LoopType::Restart;
    ease = DEFAULT_EASE;
    overshoot = DEFAULT_OVERSHOOT;
    unscaledTime = false;
    paused = false;
    target = nullptr;
    owner = nullptr;
    onComplete = nullptr;
    onUpdate = nullptr;
    state = State::Free;
    // Handles compare this number with their own copy, so old ones stay inactive when the core is
    // used again.
    ++generation;
    parent = nullptr;
    position = 0.0;
    delayElapsed = 0.0;
    started = false;
    applied = false;
    busy = false;
    completeRequested = false;
}

// A sine that fades linearly and is 0 at both ends, with elasticity scaling only the negative
// swings. For one oscillation and elasticity 0.5, t = 0.25 gives 0.75 and t = 0.75 gives -0.125.
float PunchCurve(float t, int oscillations, float elasticity) {
    if (t <= 0.0f || t >= 1.0f)
        return 0.0f;
    const float swing = std::sin(2.0f * std::numbers::pi_v<float> * static_cast<float>(oscillations) * t);
    return (1.0f - t) * (swing < 0.0f ? swing * elasticity : swing);
}

void TweenerCore::Reset() {
    TweenCore::Reset();
    duration = 0.0f;
    shortestAngle = false;
    punchOscillations = 0;
    punchElasticity = 1.0f;
    accessors = std::monostate{};
}

void TweenerCore::Startup() {
    std::visit(
        [this](auto& accessor) {
            using A = std::decay_t<decltype(accessor)>;
            if constexpr (!std::is_same_v<A, std::monostate>) {
                accessor.start = accessor.get();
                // Rewrites the end relative to the start: from 10 to 350 becomes 10 to -10. Other
                // value types ignore the flag.
                if constexpr (std::is_same_v<A, Accessor<float>>)
                    if (shortestAngle)
                        accessor.end = accessor.start + WrapDegrees(accessor.end - accessor.start);
            }
        },
        accessors);
}

void TweenerCore::Render(double, double to, bool, bool) {
    int loop = 0;
    double local = 0.0;
    Split(to, loop, local);
    float progress = 1.0f;
    // Avoids dividing by zero; a zero-length yoyo of two loops finishes on its start value.
    if (duration <= 0.0f)
        progress = loopType == LoopType::Yoyo && loop % 2 == 1 ? 0.0f : 1.0f;
    else
        progress = static_cast<float>(Playhead(loop, local) / duration);
    const float eased = Evaluate(ease, progress, overshoot);
    // For a punch, the accessor's end holds the strength added to the start, not a target value.
    if (punchOscillations > 0) {
        if (auto* accessor = std::get_if<Accessor<float>>(&accessors))
            accessor->set(accessor->start + accessor->end * PunchCurve(eased, punchOscillations, punchElasticity));
        return;
    }
    std::visit(
        [eased](auto& accessor) {
            using A = std::decay_t<decltype(accessor)>;
            if constexpr (!std::is_same_v<A, std::monostate>)
                accessor.set(Interpolate(accessor.start, accessor.end, eased));
        },
        accessors);
}

void SequenceCore::Reset() {
    TweenCore::Reset();
    items.clear(); // keeps its capacity for the next sequence
    length = 0.0;
    lastStart = 0.0;
}

// Keeps items sorted by start; upper_bound puts equal starts in the order they were added. The
// tween's length is read here, so its duration and loops must be set beforehand. An endless tween
// adds no length beyond its start.
void SequenceCore::Add(Item item) {
    const double end = item.start + (item.tween ? std::max(item.tween->FullDuration(), 0.0) : 0.0);
    length = std::max(length, end);
    const auto at = std::upper_bound(items.begin(), items.end(), item.start,
                                     [](double start, const Item& other) { return start < other.start; });
    items.insert(at, std::move(item));
}

// Plays each loop between the two positions, so a long frame skips no callbacks. With a 2 s pass,
// going from 1 to 5 sweeps 1 to 2, 0 to 2, then 0 to 1; under yoyo the middle sweep runs 2 to 0.
void SequenceCore::Render(double from, double to, bool fresh, bool silent) {
    const double pass = length;
    int fromLoop = 0, toLoop = 0;
    double fromLocal = 0.0, toLocal = 0.0;
    Split(from, fromLoop, fromLocal);
    Split(to, toLoop, toLocal);
    const bool yoyo = loopType == LoopType::Yoyo;
    auto view = [&](int loop, double local) { return yoyo && loop % 2 == 1 ? pass - local : local; };

    if (to >= from) {
        for (int loop = fromLoop; loop <= toLoop; ++loop) {
            const bool first = loop == fromLoop;
            const double a = first ? fromLocal : 0.0;
            const double b = loop == toLoop ? toLocal : pass;
            if (!first && !yoyo)
                Sweep(pass, 0.0, false, true); // a restart puts everything back to its start, quietly
            // A restarted loop includes callbacks at 0 again. A yoyo loop does not, since the
            // sweep before it already played those at the turning point.
            Sweep(view(loop, a), view(loop, b), first ? fresh : !yoyo, silent);
            if (state != State::Live)
                return;
        }
        return;
    }
    for (int loop = fromLoop; loop >= toLoop; --loop) {
        const bool first = loop == fromLoop;
        const double a = first ? fromLocal : pass;
        const double b = loop == toLoop ? toLocal : 0.0;
        if (!first && !yoyo)
            Sweep(0.0, pass, false, true); // backwards over a restart: the previous loop ended at its end
        Sweep(view(loop, a), view(loop, b), false, silent);
        if (state != State::Live)
            return;
    }
}

// Forward sweeps leave out their start and include their end, so a callback at 1 s fires in the
// frame 0.5 to 1 and not again in 1 to 1.5. includeStart lets callbacks at 0 fire on the first
// frame.
void SequenceCore::Sweep(double from, double to, bool includeStart, bool silent) {
    if (to >= from) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            Item& item = items[i];
            if (item.start > to)
                break;
            if (item.tween) {
                const double full = item.tween->FullDuration();
                // Clamping brings a tween that a long frame jumped over to its exact end.
                item.tween->MoveNested(std::clamp(to - item.start, 0.0, full), silent);
            } else if (!silent && item.callback && (item.start > from || (includeStart && item.start >= from))) {
                RunCallback(manager, item.callback);
            }
            if (state != State::Live)
                return;
        }
        return;
    }
    // Going back in reverse order lets the earliest of several tweens on one value write last,
    // restoring what it started from.
    for (std::size_t i = items.size(); i-- > 0;) {
        Item& item = items[i];
        if (item.start > from)
            continue;
        if (item.tween) {
            // Moving an unstarted tween would make it read its start value during the rewind, so
            // it is left alone.
            if (item.tween->Started())
                item.tween->MoveNested(std::clamp(to - item.start, 0.0, item.tween->FullDuration()), silent);
        } else if (!silent && item.callback && item.start < from && item.start >= to) {
            RunCallback(manager, item.callback);
        }
        if (state != State::Live)
            return;
    }
}

} // namespace Loom::TweenDetail

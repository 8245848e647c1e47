/*
 * Creates, advances and recycles tweens and sequences. The pools own the cores through unique_ptr,
 * while the free lists, the live list and the nested items hold plain pointers to them. Creating a
 * tween takes a core from a free list and appends it to the live list. Update then advances the
 * entries in that order, and Compact hands finished ones back to the free lists. Killing goes
 * through KillWhere, which also searches inside sequences. Compact does nothing during an update
 * or a callback, so a core is not reused while its own code is still running.
 */
#include "engine/tween/TweenManager.h"

#include "engine/scene/SceneObject.h"

#include <stdexcept>
#include <string>

namespace Loom {

using TweenDetail::SequenceCore;
using TweenDetail::TweenCore;
using TweenDetail::TweenerCore;

TweenManager::TweenManager() {
    destroyedHook = SceneObject::Destroyed.Add([this](SceneObject& object) { KillOwnedBy(&object); });
}

TweenManager::~TweenManager() {
    // The system added by AttachTo captures this manager, so it has to leave the loop before the
    // manager goes.
    Detach();
}

TweenManager& TweenManager::Shared() {
    // The main loop is made first so that it outlives the shared manager.
    FrameLoop& mainLoop = FrameLoop::Main();
    static TweenManager shared;
    // A static initializer runs once, so only the first call attaches; a later Detach or AttachTo
    // by a caller is not undone by asking for the shared manager again.
    static const bool attached = (shared.AttachTo(mainLoop), true);
    (void)attached;
    return shared;
}

void TweenManager::AttachTo(FrameLoop& loop) {
    if (attachedLoop == &loop)
        return;
    Detach();
    attachedLoop = &loop;
    // The loop is held by address here and in attachedLoop, so it must stay alive until Detach has
    // run.
    system = loop.AddSystem(FramePhase::Tweens, [this, &loop] { Update(loop.DeltaTime(), loop.DeltaTime()); });
}

void TweenManager::Detach() {
    if (attachedLoop != nullptr)
        attachedLoop->RemoveSystem(system);
    attachedLoop = nullptr;
    system = {};
}

void TweenManager::SetCapacity(int tweenCount, int sequenceCount) {
    if (tweenCount < 0 || sequenceCount < 0)
        throw std::invalid_argument("TweenManager::SetCapacity: negative capacity");
    // Capacity only grows: with 4 tweeners in the pool, asking for 10 makes 6 more, and asking for
    // 2 makes none. The free list gets the same room, since every tweener may be idle at once.
    tweeners.reserve(tweenCount);
    freeTweeners.reserve(tweenCount);
    while (TweenCapacity() < tweenCount) {
        tweeners.push_back(std::make_unique<TweenerCore>());
        freeTweeners.push_back(tweeners.back().get());
    }
    sequences.reserve(sequenceCount);
    freeSequences.reserve(sequenceCount);
    while (SequenceCapacity() < sequenceCount) {
        sequences.push_back(std::make_unique<SequenceCore>());
        freeSequences.push_back(sequences.back().get());
    }
    live.reserve(static_cast<std::size_t>(tweenCount) + sequenceCount);
}

namespace {

// Takes an object from the pool, growing the pool when it is empty.
template <typename Core> Core& TakeFromPool(std::vector<std::unique_ptr<Core>>& pool, std::vector<Core*>& freeList) {
    // A new core passes through the free list like a returned one. Growing the pool moves only the
    // unique_ptrs, so pointers to existing cores stay valid.
    if (freeList.empty()) {
        pool.push_back(std::make_unique<Core>());
        freeList.push_back(pool.back().get());
    }
    Core& core = *freeList.back();
    freeList.pop_back();
    return core;
}

} // namespace

void TweenManager::Activate(TweenCore& core) {
    core.state = TweenCore::State::Live;
    core.manager = this;
    live.push_back(&core);
}

TweenerCore& TweenManager::AcquireTweener() {
    TweenerCore& core = TakeFromPool(tweeners, freeTweeners);
    Activate(core);
    return core;
}

SequenceCore& TweenManager::AcquireSequence() {
    SequenceCore& core = TakeFromPool(sequences, freeSequences);
    Activate(core);
    // Set on each acquisition, so a sequence begins with Linear whatever ease its core was
    // initialised with.
    core.ease = Ease::Linear;
    return core;
}

// All arguments are checked before a core is taken, so a throw from these checks leaves the pool
// and the live list as they were.
template <typename T>
Tween TweenManager::Create(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    if (!getter || !setter)
        throw std::invalid_argument("Tween: empty getter or setter");
    // Written as a negated comparison so that NaN is refused too; a duration of 0 is accepted.
    if (!(duration >= 0.0f))
        throw std::invalid_argument("Tween: duration must not be negative");
    TweenerCore& core = AcquireTweener();
    core.duration = duration;
    // The start value is only a placeholder here, because the getter is not called at creation.
    core.accessors = TweenerCore::Accessor<T>{std::move(getter), std::move(setter), T{}, end};
    return Tween(&core);
}

Tween TweenManager::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Create<float>(std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                       float duration) {
    return Create<Vector2>(std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                       float duration) {
    return Create<Vector3>(std::move(getter), std::move(setter), end, duration);
}
Tween TweenManager::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Create<Color>(std::move(getter), std::move(setter), end, duration);
}

Tween TweenManager::ToAngle(std::function<float()> getter, std::function<void(float)> setter, float endDegrees,
                            float duration, bool shortestWay) {
    Tween tween = Create<float>(std::move(getter), std::move(setter), endDegrees, duration);
    // Create has just appended its core, so the last live entry is this tween. Nothing may create
    // another tween between the two lines.
    static_cast<TweenerCore&>(*live.back()).shortestAngle = shortestWay;
    return tween;
}

Tween TweenManager::Punch(std::function<float()> getter, std::function<void(float)> setter, float amount,
                          float duration, int oscillations, float elasticity) {
    // Both punch checks come before Create, so a refused punch leaves no half-configured tween in
    // the live list.
    if (oscillations < 1)
        throw std::invalid_argument("Tween: a punch needs at least one oscillation, not " +
                                    std::to_string(oscillations));
    if (!(elasticity >= 0.0f && elasticity <= 1.0f))
        throw std::invalid_argument("Tween: a punch's elasticity must be between 0 and 1");
    Tween tween = Create<float>(std::move(getter), std::move(setter), amount, duration);
    auto& core = static_cast<TweenerCore&>(*live.back());
    core.punchOscillations = oscillations;
    core.punchElasticity = elasticity;
    core.ease = Ease::Linear;
    return tween;
}

Sequence TweenManager::CreateSequence() {
    return Sequence(&AcquireSequence());
}

Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
    if (!(seconds >= 0.0f))
        throw std::invalid_argument("Tween: delay must not be negative");
    return CreateSequence().InsertCallback(seconds, std::move(callback));
}

// The depth is a count and not a flag because callbacks can nest: when an inner one returns, the
// count falls from 2 to 1 and recycling stays blocked until the outer one ends. The destructor
// lowers it even when the callback throws.
void TweenDetail::RunCallback(TweenManager* manager, const std::function<void()>& callback) {
    struct Depth {
        TweenManager* manager;
        ~Depth() { --manager->callbackDepth; }
    } depth{manager};
    ++manager->callbackDepth;
    callback();
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating || callbackDepth > 0)
        throw std::logic_error("TweenManager::Update: called from inside a tween callback");
    // Afterwards each entry in the live list is a top-level core in state Live.
    Compact();
    updating = true;
    struct Guard {
        TweenManager* manager;
        ~Guard() { manager->updating = false; }
    } guard{this};
    // Tweens created by callbacks land past `count` and wait for the next update.
    const std::size_t count = live.size();
    // Walked by index because a callback may append to the live list and move its storage. Entries
    // are not removed meanwhile, since Compact returns early while updating is set.
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* core = live[i];
        core->Advance(core->unscaledTime ? unscaledDeltaTime : deltaTime);
    }
    // Cleared by hand because Compact would otherwise return at once; the guard runs only after it
    // and serves the case where Advance throws.
    updating = false;
    Compact();
}

// A call that comes too early loses nothing: dead entries stay in the list until a later call, at
// the latest the one that opens the next Update.
void TweenManager::Compact() {
    if (updating || callbackDepth > 0)
        return;
    // The predicate recycles as a side effect, which relies on erase_if applying it once to each
    // entry. The remaining entries keep their order.
    std::erase_if(live, [this](TweenCore* core) {
        if (core->parent != nullptr)
            return true; // nested: its sequence plays and recycles it
        if (core->state == TweenCore::State::Live)
            return false;
        Recycle(*core);
        return true;
    });
}

// Returns nested cores first, to any depth, while the sequence's item list is still there to walk.
void TweenManager::Recycle(TweenCore& core) {
    if (core.IsSequence()) {
        auto& sequence = static_cast<SequenceCore&>(core);
        for (auto& item : sequence.items)
            if (item.tween)
                Recycle(*item.tween);
        sequence.Reset();
        freeSequences.push_back(&sequence);
    } else {
        auto& tweener = static_cast<TweenerCore&>(core);
        tweener.Reset();
        freeTweeners.push_back(&tweener);
    }
}

template <typename Matches> int TweenManager::KillWhere(Matches matches, bool complete) {
    int killed = 0;
    // Takes itself as a parameter so that it can recurse. A match ends the descent: a matching
    // sequence with three tweens counts as 1, not 4. A sequence that is no longer Live is skipped
    // with its contents.
    auto visit = [&](auto& self, TweenCore& core) -> void {
        if (core.state != TweenCore::State::Live)
            return;
        if (matches(core)) {
            TweenDetail::Kill(core, complete);
            ++killed;
            return;
        }
        if (core.IsSequence())
            for (auto& item : static_cast<SequenceCore&>(core).items)
                if (item.tween)
                    self(self, *item.tween);
    };
    // Completing may run callbacks that start new tweens: those are appended and not visited.
    const std::size_t count = live.size();
    // Nested cores are skipped here because they are reached through their sequence and would
    // otherwise be visited twice.
    for (std::size_t i = 0; i < count; ++i)
        if (live[i]->parent == nullptr)
            visit(visit, *live[i]);
    Compact();
    return killed;
}

int TweenManager::Kill(const void* target, bool complete) {
    // Null is the default target, so without this test it would match every tween that has none.
    if (target == nullptr)
        return 0;
    return KillWhere([target](const TweenCore& core) { return core.target == target; }, complete);
}

int TweenManager::KillOwnedBy(const SceneObject* owner) {
    // As with targets, null marks a tween without an owner and must not match.
    if (owner == nullptr)
        return 0;
    return KillWhere([owner](const TweenCore& core) { return core.owner == owner; }, false);
}

// Matches top-level cores only, so a sequence is killed whole and adds 1 to the result.
int TweenManager::KillAll(bool complete) {
    return KillWhere([](const TweenCore& core) { return core.parent == nullptr; }, complete);
}

// Looks at state alone, so paused and still delayed tweens count as well. A nested tween is found
// only while each sequence around it is Live.
bool TweenManager::IsTweening(const void* target) const {
    auto visit = [&](auto& self, const TweenCore& core) -> bool {
        if (core.state != TweenCore::State::Live)
            return false;
        if (core.target == target)
            return true;
        if (core.IsSequence())
            for (const auto& item : static_cast<const SequenceCore&>(core).items)
                if (item.tween && self(self, *item.tween))
                    return true;
        return false;
    };
    for (const TweenCore* core : live)
        if (core->parent == nullptr && visit(visit, *core))
            return true;
    return false;
}

// Filters by state because killed tweens can stay listed until the next Compact: three top-level
// entries with one Dead give 2.
int TweenManager::ActiveCount() const {
    int count = 0;
    for (const TweenCore* core : live)
        if (core->parent == nullptr && core->state == TweenCore::State::Live)
            ++count;
    return count;
}

} // namespace Loom

/*
 * Steps a frame through its phases in enum order, running the systems registered for each and
 * dispatching PhaseEnded after it. The real-time Step only picks a delta and hands it to
 * Step(float), which advances the clock before the first phase, so all systems of a frame read the
 * same frame time. An id ties a handle to its slot, and a slot whose id is 0 counts as removed,
 * which lets removal happen while the list is being walked. Frames do not nest, and the clock
 * cannot be reset inside one.
 */
#include "engine/app/FrameLoop.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Loom {

const char* ToString(FramePhase phase) {
    switch (phase) {
    case FramePhase::Input:
        return "Input";
    case FramePhase::Update:
        return "Update";
    case FramePhase::Routines:
        return "Routines";
    case FramePhase::Tweens:
        return "Tweens";
    case FramePhase::LateUpdate:
        return "LateUpdate";
    case FramePhase::Render:
        return "Render";
    case FramePhase::EndOfFrame:
        return "EndOfFrame";
    }
    return "?";
}

FrameLoop::FrameLoop() : startup(std::chrono::steady_clock::now()) {}

FrameLoop& FrameLoop::Main() {
    static FrameLoop loop;
    return loop;
}

SystemHandle FrameLoop::AddSystem(FramePhase phase, std::function<void()> system) {
    if (!system)
        throw std::invalid_argument("FrameLoop::AddSystem: empty system");
    const auto index = static_cast<std::size_t>(phase);
    if (index >= phases.size())
        throw std::invalid_argument("FrameLoop::AddSystem: unknown phase");
    // Ids are counted up before use, so the first is 1 and 0 stays free to mean "no system".
    SystemHandle handle{phase, ++lastId};
    phases[index].systems.push_back({handle.id, std::move(system)});
    return handle;
}

bool FrameLoop::RemoveSystem(SystemHandle handle) {
    const auto index = static_cast<std::size_t>(handle.phase);
    if (!handle || index >= phases.size())
        return false;
    auto& phase = phases[index];
    for (auto& system : phase.systems) {
        if (system.id == handle.id) {
            // The slot is emptied now and compacted once the phase is not running, so a system
            // may remove itself or others while it runs.
            system.id = 0;
            phase.hasRemoved = true;
            // Erasing shifts later slots, which would upset the index RunPhase is using, so during
            // that phase the slot is only marked and RunPhase compacts it.
            if (!(inFrame && currentPhase == handle.phase)) {
                std::erase_if(phase.systems, [](const System& s) { return s.id == 0; });
                phase.hasRemoved = false;
            }
            return true;
        }
    }
    return false;
}

void FrameLoop::RunPhase(FramePhase phase) {
    currentPhase = phase;
    auto& entry = phases[static_cast<std::size_t>(phase)];
    // Taken once, so systems added during the phase wait for its next run.
    const std::size_t count = entry.systems.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entry.systems[i].id == 0)
            continue;
        // Run it from a local: the vector may grow (or the system remove itself) while it runs.
        // Moving a std::function does not allocate.
        std::function<void()> local = std::move(entry.systems[i].function);
        try {
            local();
        } catch (...) {
            // Put back before rethrowing, or the slot would hold an empty function in the next
            // frame. A system that removed itself has id 0 and is dropped instead.
            if (entry.systems[i].id != 0)
                entry.systems[i].function = std::move(local);
            throw;
        }
        if (entry.systems[i].id != 0)
            entry.systems[i].function = std::move(local);
    }
    if (entry.hasRemoved) {
        std::erase_if(entry.systems, [](const System& s) { return s.id == 0; });
        entry.hasRemoved = false;
    }
    PhaseEnded.Dispatch(phase);
}

void FrameLoop::Step(float delta) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(delta >= 0.0f))
        throw std::invalid_argument("FrameLoop::Step: the delta time must be >= 0, got " + std::to_string(delta));
    if (inFrame)
        throw std::logic_error("FrameLoop::Step: a frame is already running");
    // Clears the flag on every way out, so a throwing system does not leave the loop refusing
    // later frames.
    struct FrameGuard {
        bool& flag;
        ~FrameGuard() { flag = false; }
    } guard{inFrame};
    inFrame = true;
    ++frameCount;
    deltaTime = delta;
    gameTime += static_cast<double>(delta);
    for (int phase = 0; phase < FramePhaseCount; ++phase)
        RunPhase(static_cast<FramePhase>(phase));
}

void FrameLoop::Step() {
    const auto now = std::chrono::steady_clock::now();
    float delta = 0.0f;
    if (fixedDeltaTime) {
        delta = *fixedDeltaTime;
    } else if (previousRealFrame) {
        // With the default cap, a 3 second stall advances the game by only 0.25 seconds.
        delta = std::min(std::chrono::duration<float>(now - *previousRealFrame).count(), maximumDeltaTime);
    }
    previousRealFrame = now;
    Step(delta);
}

void FrameLoop::Run(int frames, float delta) {
    if (frames < 0)
        throw std::invalid_argument("FrameLoop::Run: negative frame count");
    for (int i = 0; i < frames; ++i)
        Step(delta);
}

void FrameLoop::SetFixedDeltaTime(std::optional<float> delta) {
    if (delta && !(*delta >= 0.0f))
        throw std::invalid_argument("FrameLoop::SetFixedDeltaTime: the time step must be >= 0");
    fixedDeltaTime = delta;
}

double FrameLoop::RealtimeSinceStartup() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - startup).count();
}

void FrameLoop::ResetClock() {
    if (inFrame)
        throw std::logic_error("FrameLoop::ResetClock: called inside a frame");
    frameCount = 0;
    gameTime = 0.0;
    deltaTime = 0.0f;
    // Forgetting the last frame makes the next real-time step advance by 0. The start-up time is
    // kept, so RealtimeSinceStartup runs on.
    previousRealFrame.reset();
}

} // namespace Loom

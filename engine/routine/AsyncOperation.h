#pragma once

#include "engine/base/CallbackList.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace Loom {

struct RoutineControl;

// An operation that finishes later (a scene load). Routines `co_await` it; `Completed` is
// invoked once when it finishes. Copies share one state, so the producer keeps a copy to
// report progress and completion while consumers wait on theirs.
class AsyncOperation {
public:
    AsyncOperation();

    bool IsDone() const { return state->done; }
    float Progress() const { return state->progress; }
    void SetProgress(float progress) { state->progress = progress; }
    CallbackList<>& Completed() const { return state->completed; }

    // Marks the operation done (progress 1): routines waiting on it resume in the next routine
    // pass, then `Completed` is invoked. Later calls do nothing.
    void Complete() const;

    // Used by the routine awaiter.
    void AddWaiter(RoutineControl& routine) const;

private:
    struct State {
        bool done = false;
        float progress = 0.0f;
        CallbackList<> completed;
        std::vector<std::pair<std::weak_ptr<RoutineControl>, std::uint64_t>> waiters;
    };
    std::shared_ptr<State> state;
};

} // namespace Loom

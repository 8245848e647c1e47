#include "framework/back/BackManager.h"

#include "engine/input/InputSystem.h"
#include "framework/back/BackHandler.h"
#include "framework/runtime/RoutineManager.h"

#include <algorithm>

namespace Loomkit::Back {

namespace {
struct State {
    std::vector<BackHandler*> handlers;
    Loom::RoutineHandle routine;
};
State& Shared() {
    static State state;
    return state;
}
} // namespace

void BackManager::RegisterHandler(BackHandler& handler) {
    auto& handlers = Shared().handlers;
    if (std::find(handlers.begin(), handlers.end(), &handler) == handlers.end())
        handlers.push_back(&handler);
    TryStartUpdate();
}

void BackManager::RemoveHandler(BackHandler& handler) {
    std::erase(Shared().handlers, &handler);
}

const std::vector<BackHandler*>& BackManager::Handlers() {
    return Shared().handlers;
}

void BackManager::Refresh() {
    // Stable: among handlers of equal depth the one registered first wins.
    std::stable_sort(Shared().handlers.begin(), Shared().handlers.end(),
                     [](const BackHandler* a, const BackHandler* b) { return BackHandler::Compare(*a, *b) < 0; });
}

void BackManager::TryStartUpdate() {
    State& state = Shared();
    // The routine runner goes with the world it lives in (tests reset it): start anew then.
    if (state.routine.IsRunning())
        return;
    state.routine = Runtime::RoutineManager::StartRoutine(Poll());
}

bool BackManager::DispatchBack() {
    auto& handlers = Shared().handlers;
    if (handlers.empty())
        return false;
    Refresh();
    handlers.front()->Back();
    return true;
}

Loom::Routine BackManager::Poll() {
    // Started from wherever a handler is first enabled; presses are read from the next frame on.
    while (true) {
        co_await Loom::NextFrame();
        if (Loom::InputSystem::Main().GetKeyUp(Loom::Key::Back))
            DispatchBack();
    }
}

} // namespace Loomkit::Back

#pragma once

#include "engine/routine/Routine.h"

#include <vector>

namespace Loomkit::Back {

class BackHandler;

// Routes the back key to exactly one receiver: once per frame, when the back key was released,
// the enabled handlers are sorted by drawing depth and the frontmost one gets Back(). A handler
// that does nothing with it still consumes it.
class BackManager {
public:
    static void RegisterHandler(BackHandler& handler);
    static void RemoveHandler(BackHandler& handler);
    // Sorts the handlers, frontmost first.
    static void Refresh();
    // Starts the per-frame polling on the shared routine runner, once.
    static void TryStartUpdate();

    static const std::vector<BackHandler*>& Handlers();
    // Hands one back press to the frontmost handler now; false when there is none.
    static bool DispatchBack();

private:
    static Loom::Routine Poll();
};

} // namespace Loomkit::Back

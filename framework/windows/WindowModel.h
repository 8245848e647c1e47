#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Object.h"
#include "framework/windows/WindowFade.h"
#include "framework/windows/WindowLayer.h"
#include "framework/context/Injector.h"
#include "framework/windows/Window.h"
#include "framework/windows/WindowSignals.h"

#include <vector>

namespace Loom {
class SceneObject;
}

namespace Loomkit::Windows {

// The stack of shown windows; the last one is on top. Showing pushes a window (after an
// optional delay), hiding removes it wherever it is, and the dimming layer follows the top.
class WindowModel {
public:
    WindowShownSignal* windowShown = nullptr;
    WindowHiddenSignal* windowHidden = nullptr;
    void Inject(Context::Injector& inject) { inject(windowShown)(windowHidden); }

    WindowLayer* windowLayer = nullptr;
    WindowFade* windowFade = nullptr;
    std::vector<Window*> windows;

    WindowModel();
    WindowModel(const WindowModel&) = delete;
    WindowModel& operator=(const WindowModel&) = delete;
    ~WindowModel();

    // Finds the scene's window layer and dimming layer; a press on the dimming layer (when the
    // top window allows it) closes the top window.
    void Init();

    Window* GetTop() const { return windows.empty() ? nullptr : windows.back(); }
    // With a delay > 0 the window waits inactive for that many seconds of game time.
    void Show(Window* window, float delay = 0.0f);
    void ShowNow(Window* window);
    // Removes the window from the stack and hides it; a window not in the stack is left alone.
    void Hide(Window* window);
    void HideTopWindow();
    // Hides every window, bottom to top.
    void Hide();
    // Hides every window of kind T, keeping the others in their order.
    template <typename T> void Hide() {
        HideWhere([](const Window& window) { return dynamic_cast<const T*>(&window) != nullptr; });
    }
    void RefreshFade();

    // The window layer's object, the parent of every window.
    Loom::SceneObject* WindowsParent() const;

private:
    void HideWhere(bool (*matches)(const Window&));
    void HideNow(Window& window);
    Loom::Routine ShowAfter(Loom::Weak<Window> window, float delay);

    // The scene's layers may go before the model does.
    Loom::Weak<WindowLayer> liveLayer;
    Loom::Weak<WindowFade> liveFade;
    Loom::Connection fadeClick;
    Loom::Connection windowDestroyed;
    std::vector<Loom::RoutineHandle> delayedShows;
};

} // namespace Loomkit::Windows

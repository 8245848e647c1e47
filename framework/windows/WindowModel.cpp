#include "framework/windows/WindowModel.h"

#include "engine/base/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/runtime/RoutineManager.h"
#include "framework/windows/WindowFade.h"
#include "framework/windows/WindowLayer.h"

#include <algorithm>

namespace Loomkit::Windows {

WindowModel::WindowModel() {
    // A window destroyed with its scene while shown leaves the stack; the dimming follows.
    windowDestroyed = Window::Destroyed().Add([this](Window& window) {
        // A window that was hidden normally has already left the stack, so its later teardown
        // finds nothing here.
        auto found = std::find(windows.begin(), windows.end(), &window);
        if (found == windows.end())
            return;
        windows.erase(found);
        RefreshFade();
    });
}

WindowModel::~WindowModel() {
    for (const Loom::RoutineHandle& show : delayedShows)
        show.Stop();
}

void WindowModel::Init() {
    windowLayer = Loom::SceneManager::FindObjectOfType<WindowLayer>(true);
    windowFade = Loom::SceneManager::FindObjectOfType<WindowFade>(true);
    if (!windowLayer)
        Loom::Log::Error("[Windows] No WindowLayer in the loaded scenes: windows have no parent");
    if (!windowFade)
        Loom::Log::Error("[Windows] No WindowFade in the loaded scenes: windows are shown without dimming");
    liveFade = windowFade;
    liveLayer = windowLayer;
    if (windowFade)
        fadeClick = windowFade->OnClick.Add([this] { HideTopWindow(); });
    // With an empty stack this only refreshes the dimming layer, which puts it into its no-window
    // state.
    Hide();
}

Loom::SceneObject* WindowModel::WindowsParent() const {
    WindowLayer* layer = liveLayer.Get();
    return layer ? &layer->GameObject() : nullptr;
}

void WindowModel::Show(Window* window, float delay) {
    if (!window)
        return;
    if (delay > 0.0f) {
        window->GameObject().SetActive(false);
        // Handles of finished routines are dropped here, so the list does not grow with each
        // delayed show.
        std::erase_if(delayedShows, [](const Loom::RoutineHandle& show) { return !show.IsRunning(); });
        delayedShows.push_back(Runtime::RoutineManager::StartRoutine(ShowAfter(window, delay)));
        return;
    }
    ShowNow(window);
}

Loom::Routine WindowModel::ShowAfter(Loom::Weak<Window> window, float delay) {
    co_await Loom::WaitForSeconds(delay);
    // Its scene may have gone while it waited.
    if (Window* alive = window.Get())
        ShowNow(alive);
}

void WindowModel::ShowNow(Window* window) {
    if (!window || window->IsDestroyed())
        return;
    // Showing a window twice would put it on the stack twice; it is already shown.
    if (std::find(windows.begin(), windows.end(), window) != windows.end())
        return;
    // Undoes the deactivation made by a delayed Show().
    window->GameObject().SetActive(true);
    if (auto* group = window->GameObject().GetComponent<Loom::CanvasGroup>()) {
        group->interactable = true;
        group->blocksPointer = true;
    }
    // Pushed before RefreshFade(), which reads the top window and the count from the stack.
    windows.push_back(window);
    if (Loom::SceneObject* parent = WindowsParent(); parent && window->GameObject().GetParent() != parent)
        window->GameObject().SetParent(parent, false);
    window->AnimateShow();
    RefreshFade();
    windowShown->Dispatch(window);
}

void WindowModel::Hide(Window* window) {
    auto found = std::find(windows.begin(), windows.end(), window);
    if (found == windows.end())
        return;
    // Erased before HideNow(), so listeners of windowHidden see a stack without this window, and
    // hiding it again from there does nothing.
    windows.erase(found);
    HideNow(*window);
    RefreshFade();
}

void WindowModel::HideNow(Window& window) {
    // A closing window still catches the pointer while it leaves, but its buttons no longer act: a
    // second tap on the result window (next level, then replay) would start a second level load.
    if (auto* group = window.GameObject().GetComponent<Loom::CanvasGroup>())
        group->interactable = false;
    const float duration = window.AnimateHide();
    // Announced before the object may go, so listeners still see a live window.
    windowHidden->Dispatch(&window);
    window.GameObject().Destroy(duration);
}

void WindowModel::HideTopWindow() {
    if (Window* top = GetTop())
        Hide(top);
}

void WindowModel::Hide() {
    // Taken first: a listener of windowHidden may show or hide windows.
    std::vector<Window*> hidden = std::move(windows);
    windows.clear();
    for (Window* window : hidden)
        HideNow(*window);
    RefreshFade();
}

void WindowModel::HideWhere(bool (*matches)(const Window&)) {
    std::vector<Window*> hidden;
    std::vector<Window*> kept;
    for (Window* window : windows)
        (matches(*window) ? hidden : kept).push_back(window);
    // The stack is replaced before any window is hidden, so listeners already see the remaining
    // windows. From A, B, C with B matching, it becomes A, C.
    windows = std::move(kept);
    for (Window* window : hidden)
        HideNow(*window);
    RefreshFade();
}

void WindowModel::RefreshFade() {
    if (WindowFade* fade = liveFade.Get())
        fade->Refresh(static_cast<int>(windows.size()), GetTop());
}

} // namespace Loomkit::Windows
